// Card.h — the plate a panel's contents sit on: a rounded, bordered card of its own size, at
// an offset from the centre of the object's rectangle, with a title band along its top. It is drawn
// over the object's own images and under its children, so a panel reads as one card above whatever
// it dims.
#pragma once
#include "platform/runtime/Component.h"

class Card : public Component {
public:
  Vector2 size{720, 460};                    // pixels on the reference screen
  Vector2 offset;                            // its centre from the centre of the rectangle, pixels
  Color color{0.09f, 0.12f, 0.2f, 1};        // the plate
  Color borderColor{0.35f, 0.55f, 0.9f, 1};  // its edge
  float titleHeight = 0;                     // the band along the top; 0 for none
  Color titleColor{0.16f, 0.3f, 0.55f, 1};

  static void Describe(TypeBuilder<Card>& t) {
    t.Field<&Card::size>("size")
        .Field<&Card::offset>("offset")
        .Field<&Card::color>("color")
        .Field<&Card::borderColor>("borderColor")
        .Field<&Card::titleHeight>("titleHeight")
        .Field<&Card::titleColor>("titleColor");
  }
};
