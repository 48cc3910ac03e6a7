/*
 * Declares the call that adds the input module's component types.
 */
#pragma once
class TypeRegistry;
void RegisterInputTypes(TypeRegistry& registry);
