#pragma once
class TypeRegistry;
// The level's components, and what the level tells the platform's cameras.
void RegisterLevelTypes(TypeRegistry& registry);
