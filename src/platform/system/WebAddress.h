// WebAddress.h — the one check of what the game may download or open: an http or https
// address with a host.
#pragma once
#include <string_view>

// True for "http://host..." and "https://host..." (scheme in any case) that parse as a URL.
bool IsWebAddress(std::string_view address);
