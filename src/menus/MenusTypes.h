#pragma once
class TypeRegistry;
// The menu screens, loading screens and showroom components, and their class-wide values.
void RegisterMenusTypes(TypeRegistry& registry);
