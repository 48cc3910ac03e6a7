/*
 * TypeRegistry is only forward-declared, which is enough for a reference parameter.
 */
#pragma once
class TypeRegistry;
void RegisterPresentationTypes(TypeRegistry& registry);
