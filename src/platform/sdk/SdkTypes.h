#pragma once
class TypeRegistry;
// The local services' on-screen parts: the test advertisement and the consent form.
void RegisterSdkTypes(TypeRegistry& registry);
