/*
 * Forward-declares the registry, so including this needs no other header.
 */
#pragma once
class TypeRegistry;
void RegisterMediaTypes(TypeRegistry& registry);
