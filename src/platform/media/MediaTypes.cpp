/*
 * Adds AudioSource to the registry it is given.
 */
#include "platform/media/MediaTypes.h"

#include "platform/media/AudioSource.h"

void RegisterMediaTypes(TypeRegistry& r) {
  r.Add<AudioSource>();
}
