/*
 * Adds the UI components to a type registry in one chain. Graphic is absent as a base whose colour
 * Text, Image and RawImage take in through Inherit. A new component needs its own Add here to be
 * registered by this function.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Card.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "platform/ui/TipLine.h"

void RegisterUiTypes(TypeRegistry& r) {
  r.Add<Animator>()
      .Add<RectLayout>()
      .Add<Text>()
      .Add<Image>()
      .Add<RawImage>()
      .Add<Button>()
      .Add<CanvasGroup>()
      .Add<Canvas>()
      .Add<Card>()
      .Add<ButtonGroup>()
      .Add<ProgressBar>()
      .Add<Spinner>()
      .Add<TipLine>();
}
