// Reflection.h — each component and record describes its fields, its operations callable by
// name and its routines started by name, once, in a static Describe(TypeBuilder<T>&). The
// scene loader, the script driver, Invoke, StartCoroutine("Name") and button bindings all
// go through the tables built here.
#pragma once
#include <concepts>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/SlabPool.h"
#include "platform/runtime/Value.h"

class Component;
class GameObject;
class TypeInfo;
class Asset;

// How references in a value resolve while it is read.
class ReadContext {
public:
  virtual ~ReadContext() = default;
  // An object by scene path ("/Root/Child") or prefab template ("prefab:NAME"); nullptr if none.
  virtual GameObject* FindObject(std::string_view path) = 0;
  // While copying objects, references into the copied hierarchy move to the copies.
  virtual Object* Remap(Object* original) { return original; }
};

// Reading where no object can be found: every path is dangling.
class NoReferences : public ReadContext {
public:
  GameObject* FindObject(std::string_view) override { return nullptr; }
};

// A value that does not fit its field. `where` grows from the innermost field outwards.
class FieldError : public std::runtime_error {
public:
  FieldError(std::string where, const std::string& message)
      : std::runtime_error(message), where(std::move(where)) {}
  std::string where;
  FieldError Within(const std::string& outer) const {
    return FieldError(where.empty()     ? outer
                      : where[0] == '[' ? outer + where
                                        : outer + "." + where,
                      what());
  }
};

// Describes one C++ type that can be stored in a field.
struct ValueType {
  enum class Shape { Scalar, Record, List, ObjectReference, ComponentReference, Asset, Map };
  std::string name;
  Shape shape = Shape::Scalar;
  void (*read)(void* object, const Value& value, ReadContext& context) = nullptr;
  Value (*write)(const void* object) = nullptr;
  const TypeInfo* (*record)() = nullptr;               // records: their fields
  const ValueType* (*element)() = nullptr;             // lists and maps
  size_t (*size)(const void*) = nullptr;               // lists
  void* (*at)(void*, size_t) = nullptr;                // lists
  void* (*member)(void*, std::string_view) = nullptr;  // maps
  Object* (*target)(const void*) = nullptr;            // references
  const TypeInfo* (*componentType)() = nullptr;        // component references
  bool textual = false;  // a script word is read as text, not as a document value
  // For a value that is its bytes (numbers, switches, vectors): their count. A read writes
  // some of them from the document value alone and leaves the others as they were (a colour
  // read without its alpha keeps the one it had), so that it can be read once and copied.
  size_t bytes = 0;
  void (*check)(const Value& value, ReadContext& context) = nullptr;  // read into a scratch copy
};

template <class T>
struct Codec;

template <class T>
const ValueType& ValueTypeOf();

template <class T>
ValueType MakeValueType() {
  ValueType t = Codec<T>::Make();
  t.check = [](const Value& v, ReadContext& c) {
    T scratch{};
    ValueTypeOf<T>().read(&scratch, v, c);
  };
  return t;
}

template <class T>
const ValueType& ValueTypeOf() {
  static const ValueType type = MakeValueType<std::remove_cvref_t<T>>();
  return type;
}

struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  void* (*address)(void* object) = nullptr;  // plain fields; properties have none
  Value (*getter)(void* object) = nullptr;
  void (*setter)(void* object, const Value&, ReadContext&) = nullptr;

  Value Get(void* object) const { return address ? type->write(address(object)) : getter(object); }
  void Set(void* object, const Value& v, ReadContext& c) const {
    if (address) {
      type->read(address(object), v, c);
    } else if (setter) {
      setter(object, v, c);
    } else {
      throw FieldError("", "'" + name + "' is read-only");
    }
  }
};

struct MethodInfo {
  std::string name;
  const ValueType* argument = nullptr;  // nullptr: takes no argument
  void (*call)(void* object, const Value* argument, ReadContext& context) = nullptr;
};

struct RoutineInfo {
  std::string name;
  const ValueType* argument = nullptr;
  Routine (*start)(void* object, const Value* argument, ReadContext& context) = nullptr;
};

class TypeInfo {
public:
  std::string name;
  int index = 0;  // creation order of type tables; phases visit types in this order
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;
  bool isComponent = false;
  Component* (*create)() = nullptr;
  void (*destroy)(Component*) = nullptr;
  void* (*cast)(Component*) = nullptr;  // this type's view of a component, or nullptr
  std::unique_ptr<SlabPool> pool;
  // Phases this type turned out not to override; learned at the first call.
  mutable unsigned skipPhases = 0;

  const FieldInfo* Field(std::string_view n) const;
  const MethodInfo* Method(std::string_view n) const;
  const RoutineInfo* FindRoutine(std::string_view n) const;
  // Whether the component is of this type or of one derived from it (game thread only).
  bool Covers(Component* c) const;

  static int NextIndex();

private:
  // By the index of a component's own type: whether `cast` takes it, once asked. A cast
  // answers by the component's own type alone, and asking it again costs a string search
  // through the type tables of every library.
  enum class Coverage : uint8_t { Unknown, Yes, No };
  mutable std::vector<Coverage> coverage_;
};

template <class T>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <auto M>
  TypeBuilder& Field(std::string name) {
    using F = std::remove_cvref_t<decltype(std::declval<T&>().*M)>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = &ValueTypeOf<F>();
    f.address = [](void* o) -> void* { return &(static_cast<T*>(o)->*M); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A value read and written through operations, such as a clamped fill amount.
  template <auto Get, auto Set = nullptr>
  TypeBuilder& Property(std::string name) {
    using V = std::remove_cvref_t<decltype((std::declval<T&>().*Get)())>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = &ValueTypeOf<V>();
    f.getter = [](void* o) {
      V v = (static_cast<T*>(o)->*Get)();
      return ValueTypeOf<V>().write(&v);
    };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>) {
      f.setter = [](void* o, const Value& value, ReadContext& c) {
        V v{};
        ValueTypeOf<V>().read(&v, value, c);
        (static_cast<T*>(o)->*Set)(v);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <auto M>
  TypeBuilder& Method(std::string name) {
    info_.methods.push_back({std::move(name), ArgumentType<decltype(M)>::Get(), &Invoke<M, void>});
    return *this;
  }

  template <auto M>
  TypeBuilder& Routine(std::string name) {
    info_.routines.push_back(
        {std::move(name), ArgumentType<decltype(M)>::Get(), &Invoke<M, ::Routine>});
    return *this;
  }

  // Take over the fields, operations and routines of a described base class.
  template <class Base>
  TypeBuilder& Inherit() {
    TypeBuilder<Base> base(info_);
    Base::Describe(base);
    return *this;
  }

private:
  template <auto M, class R>
  static R Invoke(void* o, const Value* arg, ReadContext& c) {
    return CallWith<M>(static_cast<T*>(o), arg, c);
  }

  // The argument type of a bindable operation, void when it takes none.
  template <class Sig>
  struct Signature;
  template <class R, class C>
  struct Signature<R (C::*)()> {
    using Argument = void;
  };
  template <class R, class C, class A>
  struct Signature<R (C::*)(A)> {
    using Argument = A;
  };
  template <class R, class C>
  struct Signature<R (C::*)() const> : Signature<R (C::*)()> {};
  template <class R, class C, class A>
  struct Signature<R (C::*)(A) const> : Signature<R (C::*)(A)> {};

  template <class Sig>
  struct ArgumentType {
    static const ValueType* Get() {
      using A = typename Signature<Sig>::Argument;
      if constexpr (std::is_void_v<A>) {
        return nullptr;
      } else {
        return &ValueTypeOf<A>();
      }
    }
  };

  template <auto M>
  static auto CallWith(T* self, const Value* arg, ReadContext& c) {
    using A = typename Signature<decltype(M)>::Argument;
    if constexpr (std::is_void_v<A>) {
      return (self->*M)();
    } else {
      std::remove_cvref_t<A> a{};
      if (arg) ValueTypeOf<A>().read(&a, *arg, c);
      return (self->*M)(a);
    }
  }

  TypeInfo& info_;
};

template <class T>
concept Described = requires(TypeBuilder<T>& b) {
  T::Describe(b);
};

namespace reflection_detail {
void AddComponentBasics(TypeInfo& info);    // the `enabled` switch every component has
std::string Demangle(const char* mangled);  // "GameController" for class GameController
}  // namespace reflection_detail

template <class T>
requires Described<T>
const TypeInfo& TypeOf() {
  static const TypeInfo& info = *[] {
    auto* t = new TypeInfo;
    t->index = TypeInfo::NextIndex();
    t->name = reflection_detail::Demangle(typeid(T).name());
    TypeBuilder<T> builder(*t);
    if constexpr (std::is_base_of_v<Component, T>) {
      t->isComponent = true;
      reflection_detail::AddComponentBasics(*t);
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        t->pool = std::make_unique<SlabPool>(sizeof(T), alignof(T));
        t->create = []() -> Component* { return new (TypeOf<T>().pool->Allocate()) T(); };
        t->destroy = [](Component* c) {
          T* p = static_cast<T*>(c);
          p->~T();
          TypeOf<T>().pool->Free(p);
        };
      }
      t->cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    }
    T::Describe(builder);
    return t;
  }();
  return info;
}

// Component types by class name. Each folder of the game has one registration call.
class TypeRegistry {
public:
  template <class T>
  TypeRegistry& Add() {
    const TypeInfo& t = TypeOf<T>();
    types_[t.name] = &t;
    return *this;
  }
  const TypeInfo* Find(std::string_view name) const;
  const std::map<std::string, const TypeInfo*, std::less<>>& all() const { return types_; }

private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
};

// ---- Codecs for the closed set of field types ----

namespace reflection_detail {
[[noreturn]] void Mismatch(const std::string& expected, const Value& got);
double Number(const Value& v);
// A number a field can hold: within [lowest, highest], and whole when `integral`.
double NumberWithin(const Value& v, double lowest, double highest, bool integral);
Value WriteVector(const float* f, int n);
// Reads n numbers (at least `minimum`), each from `lowest` to `highest`.
void ReadVector(const Value& v, float* f, int n, int minimum,
                float lowest = std::numeric_limits<float>::lowest(),
                float highest = std::numeric_limits<float>::max());
Object* ReadReference(const Value& v, ReadContext& c, const TypeInfo* component);
Value WriteReference(Object* o);
Asset* ReadAsset(const Value& v, std::string_view kind);
}  // namespace reflection_detail

template <>
struct Codec<bool> {
  static ValueType Make() {
    ValueType t{.name = "bool", .bytes = sizeof(bool)};
    t.read = [](void* o, const Value& v, ReadContext&) {
      if (!v.isBool()) reflection_detail::Mismatch("a boolean", v);
      *static_cast<bool*>(o) = v.asBool();
    };
    t.write = [](const void* o) { return Value(*static_cast<const bool*>(o)); };
    return t;
  }
};

namespace reflection_detail {
template <class T>
struct Stored {
  using type = T;
};
template <class T>
requires std::is_enum_v<T>
struct Stored<T> {
  using type = std::underlying_type_t<T>;
};

// Numbers convert only when they fit: out of range or, for an integer, not whole is an error.
template <class T>
T NumberAs(const Value& v) {
  using N = typename Stored<T>::type;
  double n = NumberWithin(v, double(std::numeric_limits<N>::lowest()),
                          double(std::numeric_limits<N>::max()), std::is_integral_v<N>);
  return static_cast<T>(static_cast<N>(n));
}
}  // namespace reflection_detail

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T> struct Codec<T> {
  static ValueType Make() {
    ValueType t{.name = std::is_floating_point_v<T> ? "number" : "integer", .bytes = sizeof(T)};
    t.read = [](void* o, const Value& v, ReadContext&) {
      *static_cast<T*>(o) = reflection_detail::NumberAs<T>(v);
    };
    t.write = [](const void* o) { return Value(static_cast<double>(*static_cast<const T*>(o))); };
    return t;
  }
};

template <>
struct Codec<std::string> {
  static ValueType Make() {
    ValueType t{.name = "string", .textual = true};
    t.read = [](void* o, const Value& v, ReadContext&) {
      if (!v.isString()) reflection_detail::Mismatch("a string", v);
      *static_cast<std::string*>(o) = v.asString();
    };
    t.write = [](const void* o) { return Value(*static_cast<const std::string*>(o)); };
    return t;
  }
};

template <>
struct Codec<Value> {
  static ValueType Make() {
    ValueType t{.name = "value"};
    t.read = [](void* o, const Value& v, ReadContext&) { *static_cast<Value*>(o) = v; };
    t.write = [](const void* o) { return *static_cast<const Value*>(o); };
    return t;
  }
};

template <class V, int N, int Minimum>
struct VectorCodec {
  static ValueType Make(const char* name) {
    static_assert(std::is_trivially_copyable_v<V> && sizeof(V) == N * sizeof(float));
    ValueType t{.name = name, .bytes = sizeof(V)};
    t.read = [](void* o, const Value& v, ReadContext&) {
      reflection_detail::ReadVector(v, reinterpret_cast<float*>(o), N, Minimum);
    };
    t.write = [](const void* o) {
      return reflection_detail::WriteVector(reinterpret_cast<const float*>(o), N);
    };
    return t;
  }
};
template <>
struct Codec<Vector2> {
  static ValueType Make() { return VectorCodec<Vector2, 2, 2>::Make("vector2"); }
};
template <>
struct Codec<Vector3> {
  static ValueType Make() { return VectorCodec<Vector3, 3, 3>::Make("vector3"); }
};
// Colours read as [r, g, b] or [r, g, b, a], each from 0 to 1.
template <>
struct Codec<Color> {
  static ValueType Make() {
    ValueType t = VectorCodec<Color, 4, 3>::Make("colour");
    t.read = [](void* o, const Value& v, ReadContext&) {
      reflection_detail::ReadVector(v, reinterpret_cast<float*>(o), 4, 3, 0, 1);
    };
    return t;
  }
};
// Rotations read and print as Euler degrees [x, y, z].
template <>
struct Codec<Quaternion> {
  static ValueType Make() {
    ValueType t{.name = "rotation", .bytes = sizeof(Quaternion)};
    t.read = [](void* o, const Value& v, ReadContext&) {
      Vector3 e;
      reflection_detail::ReadVector(v, &e.x, 3, 3);
      *static_cast<Quaternion*>(o) = Quaternion::Euler(e);
    };
    t.write = [](const void* o) {
      Vector3 e = static_cast<const Quaternion*>(o)->eulerAngles();
      return reflection_detail::WriteVector(&e.x, 3);
    };
    return t;
  }
};

template <class E>
struct Codec<std::vector<E>> {
  static ValueType Make() {
    ValueType t{.name = "list of " + ValueTypeOf<E>().name, .shape = ValueType::Shape::List};
    t.element = [] { return &ValueTypeOf<E>(); };
    t.read = [](void* o, const Value& v, ReadContext& c) {
      if (!v.isArray()) reflection_detail::Mismatch("an array", v);
      auto& list = *static_cast<std::vector<E>*>(o);
      list.assign(v.items().size(), E{});
      for (size_t i = 0; i < list.size(); ++i) {
        try {
          ValueTypeOf<E>().read(&list[i], v.items()[i], c);
        } catch (const FieldError& e) {
          throw e.Within("[" + std::to_string(i) + "]");
        }
      }
    };
    t.write = [](const void* o) {
      Value a = Value::Array();
      for (const E& e : *static_cast<const std::vector<E>*>(o)) a.Push(ValueTypeOf<E>().write(&e));
      return a;
    };
    t.size = [](const void* o) { return static_cast<const std::vector<E>*>(o)->size(); };
    t.at = [](void* o, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(o))[i]; };
    return t;
  }
};

// Named values, such as an animator's parameters: an object in scene files.
template <class E>
struct Codec<std::map<std::string, E, std::less<>>> {
  using M = std::map<std::string, E, std::less<>>;
  static ValueType Make() {
    ValueType t{.name = "map of " + ValueTypeOf<E>().name, .shape = ValueType::Shape::Map};
    t.element = [] { return &ValueTypeOf<E>(); };
    t.read = [](void* o, const Value& v, ReadContext& c) {
      if (!v.isObject()) reflection_detail::Mismatch("an object", v);
      auto& map = *static_cast<M*>(o);
      map.clear();
      for (const auto& [k, m] : v.members()) {
        try {
          ValueTypeOf<E>().read(&map[k], m, c);
        } catch (const FieldError& e) {
          throw e.Within(k);
        }
      }
    };
    t.write = [](const void* o) {
      Value obj = Value::Object();
      for (const auto& [k, e] : *static_cast<const M*>(o)) obj.Set(k, ValueTypeOf<E>().write(&e));
      return obj;
    };
    t.member = [](void* o, std::string_view k) -> void* {
      auto& map = *static_cast<M*>(o);
      auto it = map.find(k);
      return it == map.end() ? nullptr : &it->second;
    };
    return t;
  }
};

template <class T>
requires Described<T> &&
    (!std::is_base_of_v<Component, T>)&&(!std::is_same_v<T, GameObject>)struct Codec<T> {
  static ValueType Make() {
    ValueType t{.name = "record", .shape = ValueType::Shape::Record};
    t.record = [] { return &TypeOf<T>(); };
    t.read = [](void* o, const Value& v, ReadContext& c) {
      if (!v.isObject()) reflection_detail::Mismatch("an object", v);
      const TypeInfo& info = TypeOf<T>();
      for (const auto& [k, m] : v.members()) {
        const FieldInfo* f = info.Field(k);
        if (!f) throw FieldError(k, "unknown field '" + k + "'");
        try {
          f->Set(o, m, c);
        } catch (const FieldError& e) {
          throw e.Within(k);
        }
      }
    };
    t.write = [](const void* o) {
      Value obj = Value::Object();
      for (const FieldInfo& f : TypeOf<T>().fields) obj.Set(f.name, f.Get(const_cast<void*>(o)));
      return obj;
    };
    return t;
  }
};

template <class T>
struct Codec<ObjectRef<T>> {
  static ValueType Make() {
    constexpr bool isObject = std::is_same_v<T, GameObject>;
    ValueType t{.name = isObject ? std::string("object reference")
                                 : "reference to " + reflection_detail::Demangle(typeid(T).name()),
                .shape = isObject ? ValueType::Shape::ObjectReference
                                  : ValueType::Shape::ComponentReference,
                .textual = true};
    if constexpr (!isObject) t.componentType = [] { return &TypeOf<T>(); };
    t.read = [](void* o, const Value& v, ReadContext& c) {
      const TypeInfo* component = nullptr;
      if constexpr (!isObject) component = &TypeOf<T>();
      *static_cast<ObjectRef<T>*>(o) =
          static_cast<T*>(reflection_detail::ReadReference(v, c, component));
    };
    t.write = [](const void* o) {
      return reflection_detail::WriteReference(static_cast<const ObjectRef<T>*>(o)->get());
    };
    t.target = [](const void* o) -> Object* { return static_cast<const ObjectRef<T>*>(o)->get(); };
    return t;
  }
};

// Reads a value as a field of type T reads it, numbers held to T's range; throws FieldError.
template <class T>
T ValueAs(const Value& v) {
  T out{};
  NoReferences none;
  ValueTypeOf<T>().read(&out, v, none);
  return out;
}
