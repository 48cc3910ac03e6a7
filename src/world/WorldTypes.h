/*
 * Declares the registration function; the forward declaration spares includers the registry's own
 * header.
 */
#pragma once
class TypeRegistry;
void RegisterWorldTypes(TypeRegistry& registry);
