#pragma once
class TypeRegistry;
// Every engine module's component types.
void RegisterEngineTypes(TypeRegistry& registry);
