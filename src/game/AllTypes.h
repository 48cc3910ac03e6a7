#pragma once
class TypeRegistry;
// Every folder's component types and class-wide values.
void RegisterAllTypes(TypeRegistry& registry);
