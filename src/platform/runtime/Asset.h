// Asset.h — named assets declared in data (audio clips, textures, materials, sprites) and
// the references fields hold to them. Assets live for the process.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Reflection.h"

class Asset {
public:
  virtual ~Asset() = default;
  std::string name;
};

class Assets {
public:
  // `kind` names the asset type in errors ("audio clip").
  static void Add(std::string kind, std::shared_ptr<Asset> asset);
  static Asset* Find(std::string_view kind, std::string_view name);
  static void Clear();
};

// A field that names an asset of type T; T declares `static constexpr const char* kKind`.
template <class T>
class AssetRef {
public:
  AssetRef() = default;
  AssetRef(T* asset) : asset_(asset) {}
  T* get() const { return asset_; }
  T* operator->() const {
    if (!asset_) throw MissingReferenceException(std::string("no ") + T::kKind + " assigned");
    return asset_;
  }
  explicit operator bool() const { return asset_ != nullptr; }
  operator T*() const { return asset_; }

private:
  T* asset_ = nullptr;
};

template <class T>
struct Codec<AssetRef<T>> {
  static ValueType Make() {
    ValueType t{.name = T::kKind, .shape = ValueType::Shape::Asset, .textual = true};
    t.read = [](void* o, const Value& v, ReadContext&) {
      *static_cast<AssetRef<T>*>(o) = static_cast<T*>(reflection_detail::ReadAsset(v, T::kKind));
    };
    t.write = [](const void* o) {
      T* a = static_cast<const AssetRef<T>*>(o)->get();
      return a ? Value(a->name) : Value();
    };
    return t;
  }
};
