/*
 * Declares the function that registers the render components with a registry.
 */
#pragma once
class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);
