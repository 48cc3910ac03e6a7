#pragma once
class TypeRegistry;
// Advertising, analytics, shop, cross-promotion, consent and splash components.
void RegisterServicesTypes(TypeRegistry& registry);
