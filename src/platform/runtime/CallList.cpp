/*
 * Reads a list of named calls from a value, binds each to an object, a component and a method, and
 * later runs them in list order. The codec's read function resolves target, operation and argument
 * type up front, so Invoke works from stored method pointers without looking names up again. The
 * argument itself stays a raw value and is handed over with ScenePaths, which lets a path in it be
 * looked up at call time.
 */
#include "platform/runtime/CallList.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace {
class ScenePaths : public ReadContext {
public:
  GameObject* FindObject(std::string_view path) override { return Runtime::Get().FindPath(path); }
};
}  // namespace

void CallList::Invoke() const {
  // A call may change the list's owner; work on a copy.
  std::vector<Binding> calls = bindings_;
  ScenePaths paths;
  for (const Binding& b : calls) {
    GameObject* o = b.object.get();
    if (!o) continue;
    Component* c = b.target.get();
    // Both handles are fetched inside the loop, so a target that an earlier call removed is
    // skipped. A null component alone proves nothing: for "GameObject.SetActive" it is null from
    // the start, and onObject tells the cases apart.
    if (!c && !b.onObject) continue;  // its component is gone
    const Value* arg = b.hasArgument ? &b.argument : nullptr;
    if (c) {
      Runtime::Get().Guard(c, b.method->name.c_str(),
                           [&] { b.method->call(c->type().cast(c), arg, paths); });
    } else {
      // Guard takes a component, so a call on the object itself passes the object's transform.
      Runtime::Get().Guard(o->transform(), b.method->name.c_str(),
                           [&] { b.method->call(o, arg, paths); });
    }
  }
}

ValueType Codec<CallList>::Make() {
  ValueType t{.name = "list of calls", .shape = ValueType::Shape::Scalar};
  t.read = [](void* o, const Value& v, ReadContext& context) {
    if (!v.isArray()) reflection_detail::Mismatch("an array of calls", v);
    // Built aside and moved into the field after the loop, so a bad entry throws and leaves the
    // old list as it was.
    CallList list;
    for (size_t i = 0; i < v.items().size(); ++i) {
      const Value& entry = v.items()[i];
      try {
        const Value* target = entry.Find("target");
        const Value* call = entry.Find("call");
        if (!entry.isObject() || !target || !call || !call->isString())
          throw FieldError("", "a call needs \"target\" and \"call\"");
        // An unknown key is an error, so a misspelt "arg" is reported instead of leaving a call
        // without its argument.
        for (const auto& [k, m] : entry.members())
          if (k != "target" && k != "call" && k != "arg")
            throw FieldError(k, "unknown entry '" + k + "'");
        auto* object =
            static_cast<GameObject*>(reflection_detail::ReadReference(*target, context, nullptr));
        if (!object) throw FieldError("target", "no target object");
        const std::string& text = call->asString();
        // The first dot splits the text: "MainMenu.LoadNextScene" gives component "MainMenu" and
        // operation "LoadNextScene".
        size_t dot = text.find('.');
        if (dot == std::string::npos)
          throw FieldError("call", "expected \"Component.Operation\", got \"" + text + "\"");
        CallList::Binding b;
        b.call = text;
        b.object = object;
        const TypeInfo* type = &TypeOf<GameObject>();
        b.onObject = text.substr(0, dot) == "GameObject";
        if (!b.onObject) {
          Component* component = object->GetComponent(text.substr(0, dot));
          if (!component)
            throw FieldError("call", "no " + text.substr(0, dot) + " on '" + object->Path() + "'");
          b.target = component;
          type = &component->type();
        }
        b.method = type->Method(text.substr(dot + 1));
        if (!b.method) throw FieldError("call", "unknown operation '" + text + "'");
        if (const Value* arg = entry.Find("arg")) {
          if (!b.method->argument) throw FieldError("arg", "'" + text + "' takes no argument");
          // Read it once now so a wrong kind of value fails at load, not at the press.
          try {
            b.method->argument->check(*arg, context);
          } catch (const FieldError& e) {
            throw e.Within("arg");
          }
          b.argument = *arg;
          b.hasArgument = true;
        }
        list.Add(std::move(b));
      } catch (const FieldError& e) {
        // Adds the entry's position, counted from zero: a fault in the third entry is reported
        // within "[2]".
        throw e.Within("[" + std::to_string(i) + "]");
      }
    }
    *static_cast<CallList*>(o) = std::move(list);
  };
  t.write = [](const void* o) {
    Value a = Value::Array();
    for (const auto& b : static_cast<const CallList*>(o)->bindings()) {
      Value e = Value::Object();
      GameObject* o = b.object.get();
      e.Set("target", o ? Value::Ref(o) : Value());
      e.Set("call", b.call);
      if (b.hasArgument) e.Set("arg", b.argument);
      a.Push(std::move(e));
    }
    return a;
  };
  return t;
}
