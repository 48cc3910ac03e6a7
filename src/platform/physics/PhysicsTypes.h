/*
 * Declares the call that registers the physics component types.
 */
#pragma once
class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);
