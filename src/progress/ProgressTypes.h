#pragma once
class TypeRegistry;
// The run state's class-wide values, by the names scripts use.
void RegisterProgressTypes(TypeRegistry& registry);
