// Drawing a cake, donut or cupcake from an array of picks (element c = item number of category c): the
// counter's ask bubble, the decoration screens and the box all show products through these rules, on the
// shared product clips (children "cat_1".."cat_6", and "body" for the donut's base).
#pragma once
#include <vector>

#include "stations/route.h"

namespace tvx {
class Clip;
}

namespace product {

// Number of decoration categories of a kind: 6 for cakes and donuts, 5 for cupcakes.
int categories(ProductKind kind);

// Shows the whole product of `recipe` with picks `form` (7 elements, element 0 unused) on `body`:
//   cake:    "cat_1" on the recipe's frame with its inner clip on form[1] (the base variant); "cat_2".."cat_6"
//            on form[c], each inner clip (where the frame has one) on the recipe's frame;
//   donut:   "body" on the donut number; "cat_1".."cat_6" on form[c], inner clips on the donut number;
//   cupcake: "cat_1".."cat_5" on form[c].
// Layers or picks missing from the clip are skipped with a debug line, so a broken product never throws.
void draw(tvx::Clip& body, int recipe, const std::vector<int>& form);

// One pick: layer `category` on frame `item`, and its inner clip on the recipe's (cake) or donut number's
// (donut) frame; for a cake's category 1 the base's inner clip goes to variant `item` instead.
void drawPick(tvx::Clip& body, int recipe, int category, int item);

// The picks of the undecorated product, as drawn from the clip: for a cake 1 and the empty (last) frame
// of "cat_2".."cat_6"; for donuts and cupcakes the last frame of every layer. Element 0 is 0.
std::vector<int> emptyForm(const tvx::Clip& body, int recipe);

// The layer clip "cat_" + c of the product, or nullptr.
tvx::Clip* layer(const tvx::Clip& body, int category);

}  // namespace product
