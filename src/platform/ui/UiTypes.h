/*
 * Declares the entry point for registering UI types; the forward declaration spares includers the
 * registry's header.
 */
#pragma once
class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);
