/*
 * Resolves dotted text to a field or an operation once, in the constructors, so that Get, Set and
 * Call can then use the stored pointers. FieldPath walks the parts with two alternating states:
 * while record is set, the next part names a field in it; otherwise address and type describe a
 * value to step into. Stepping through a reference moves the walk to another object, and
 * component_ follows it, so that Set notifies the component that owns the changed field.
 */
#include "platform/runtime/FieldPath.h"

#include <charconv>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace {
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    // For the last part dot is npos, and substr cuts the oversized length down to what remains. A
    // trailing dot gives an empty last part.
    out.push_back(path.substr(start, dot - start));
    if (dot == std::string_view::npos) return out;
    start = dot + 1;
  }
}

// The starting point on an object: a component by type name, or the object itself.
std::pair<void*, const TypeInfo*> Start(GameObject* o, std::string_view name) {
  if (name == "GameObject") return {o, &TypeOf<GameObject>()};
  Component* c = o->GetComponent(name);
  if (!c)
    throw FieldError(std::string(name), "no " + std::string(name) + " on '" + o->Path() + "'");
  // The cast yields the pointer that the type's field and method accessors expect, which need not
  // be the Component pointer itself.
  return {c->type().cast(c), &c->type()};
}
}  // namespace

FieldPath::FieldPath(GameObject* object, std::string_view path) {
  auto parts = Split(path);
  if (parts.size() < 2)
    throw FieldError(std::string(path),
                     "expected Component.field, got '" + std::string(path) + "'");
  auto [obj, record] = Start(object, parts[0]);
  if (parts[0] != "GameObject") component_ = object->GetComponent(parts[0]);
  void* address = nullptr;
  const ValueType* type = nullptr;
  std::string walked(parts[0]);
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view seg = parts[i];
    auto fail = [&](const std::string& why) -> FieldError {
      std::string where = walked;
      where.append(".").append(seg);
      return FieldError(where, why);
    };
    // A property is reached through its Get and Set and has no address to step into, so it can
    // only end a path.
    if (property_) throw fail("'" + property_->name + "' has no parts");
    if (record) {
      const FieldInfo* f = record->Field(seg);
      if (!f) throw fail("no field '" + std::string(seg) + "' in " + record->name);
      if (f->address) {
        address = f->address(obj);
        type = f->type;
      } else {
        property_ = f;
        type = f->type;
      }
      record = nullptr;
    } else {
      switch (type->shape) {
        case ValueType::Shape::List: {
          size_t index = 0;
          auto [p, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), index);
          // The whole part must be a number: "4x" stops early at the x and "-1" does not parse as
          // unsigned, so both are refused.
          if (ec != std::errc() || p != seg.data() + seg.size())
            throw fail("expected a list index");
          size_t n = type->size(address);
          if (index >= n)
            throw fail("index " + std::to_string(index) + " out of range (" + std::to_string(n) +
                       " entries)");
          address = type->at(address, index);
          type = type->element();
          break;
        }
        case ValueType::Shape::Map: {
          void* m = type->member(address, seg);
          if (!m) throw fail("no entry '" + std::string(seg) + "'");
          address = m;
          type = type->element();
          break;
        }
        // Enters the record without using up the part. In
        // "GameController.levelDetail.4.WinReward", "4" leaves a record's address; "WinReward"
        // first lands here, then goes round again and is looked up as its field.
        case ValueType::Shape::Record: {
          obj = address;
          record = type->record();
          --i;  // the same part names a field of the record
          continue;
        }
        case ValueType::Shape::ComponentReference: {
          auto* c = static_cast<Component*>(type->target(address));
          if (!c) throw fail("the reference is empty");
          obj = c->type().cast(c);
          record = &c->type();
          component_ = c;
          // Cancels the loop's increment, so this part is looked up as a field of the referenced
          // component. The continue also keeps it from being added to walked twice.
          --i;
          continue;
        }
        case ValueType::Shape::ObjectReference: {
          auto* o = static_cast<GameObject*>(type->target(address));
          if (!o) throw fail("the reference is empty");
          // Unlike a component reference, this uses the part up as a component name, so a field
          // must follow; if none does, record is still set after the loop.
          std::tie(obj, record) = Start(o, seg);
          component_ = seg == "GameObject" ? nullptr : o->GetComponent(seg);
          break;
        }
        default:
          throw fail("a " + type->name + " has no parts");
      }
    }
    walked.append(".").append(seg);
  }
  if (record) {
    // The path ends on a component or a record reached through a reference.
    throw FieldError(walked, "expected a field after '" + walked + "'");
  }
  type_ = type;
  // A raw pointer, to the property's owner or to the field's own storage, so the path must not be
  // used after that object is gone.
  object_ = property_ ? obj : address;
}

Value FieldPath::Get() const {
  return property_ ? property_->Get(object_) : type_->write(object_);
}

void FieldPath::Set(const Value& value, ReadContext& context) const {
  if (property_) {
    property_->Set(object_, value, context);
  } else {
    type_->read(object_, value, context);
  }
  // Runs after the new value is in place; if the write throws, the component is not notified.
  if (component_) component_->OnValidate();
}

OperationPath::OperationPath(GameObject* object, std::string_view call) : object_(object) {
  size_t dot = call.find('.');
  if (dot == std::string_view::npos)
    throw FieldError("", "expected Component.Operation, got '" + std::string(call) + "'");
  std::string_view type = call.substr(0, dot);
  const TypeInfo* info = &TypeOf<GameObject>();
  if (type != "GameObject") {
    component_ = object->GetComponent(type);
    if (!component_)
      throw FieldError("", "no " + std::string(type) + " on '" + object->Path() + "'");
    info = &component_->type();
  }
  method_ = info->Method(call.substr(dot + 1));
  if (!method_) throw FieldError("", "unknown operation '" + std::string(call) + "'");
}

void OperationPath::Call(const Value* argument, ReadContext& context) const {
  // Two pointers to one target: guard is the component Guard is given, with the transform standing
  // in for a plain object, and self is what the method is called on.
  Component* guard = component_ ? component_ : object_->transform();
  void* self = component_ ? component_->type().cast(component_) : static_cast<void*>(object_);
  Runtime::Get().Guard(guard, method_->name.c_str(),
                       [&] { method_->call(self, argument, context); });
}
