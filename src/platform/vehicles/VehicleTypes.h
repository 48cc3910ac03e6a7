/*
 * Declares the single entry point that registers the vehicle types.
 */
#pragma once
class TypeRegistry;
void RegisterVehicleTypes(TypeRegistry& registry);
