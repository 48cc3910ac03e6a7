// FieldPath.h — a field of an object reached by a dotted path: "Text.text",
// "GameController.levelDetail.4.WinReward", "GameController.CoinText.text",
// "GameController.TimeOutAdsButton.Button.interactable", "GameObject.activeSelf".
#pragma once
#include <string_view>

#include "platform/runtime/Reflection.h"

class FieldPath {
public:
  // Throws FieldError naming the part of the path that does not resolve.
  FieldPath(GameObject* object, std::string_view path);

  Value Get() const;
  void Set(const Value& value, ReadContext& context) const;
  const ValueType& type() const { return *type_; }

private:
  void* object_ = nullptr;               // owner of a property, or the field's storage
  Component* component_ = nullptr;       // the component the field belongs to, if any
  const FieldInfo* property_ = nullptr;  // set when the last step is a property
  const ValueType* type_ = nullptr;
};

// An operation of an object by "Component.Operation"; "GameObject.SetActive" is the
// object's own.
class OperationPath {
public:
  // Throws FieldError when the component or the operation is not there.
  OperationPath(GameObject* object, std::string_view call);

  const MethodInfo& method() const { return *method_; }
  // Calls it as a callback: an error inside is logged with the component and the run goes on.
  void Call(const Value* argument, ReadContext& context) const;

private:
  GameObject* object_ = nullptr;
  Component* component_ = nullptr;
  const MethodInfo* method_ = nullptr;
};
