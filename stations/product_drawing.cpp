/*
 * Turns a recipe and its picks into frames on the layers of a product clip. draw() sets the
 * donut's base, then passes each category to drawPick(), which sets the layer's frame and, for
 * cakes and donuts, that of the clip inside it. emptyForm() builds picks in the same layout, so
 * its result can be given to draw().
 */
#include "stations/product_drawing.h"

#include <string>

#include "runtime/clip.h"
#include "runtime/runtime.h"

namespace product {

namespace {

tvx::Clip* innerClip(const tvx::Clip& c) {
    if (c.numChildren() == 0) return nullptr;
    return c.getChildAt(0)->asClip();
}

void missing(const tvx::Clip& body, const std::string& what) {
    const tvx::SymbolDef* s = body.symbol();
    tvx::Runtime::get().debug("product " + (s ? s->name : std::string("?")) + ": " + what);
}

// The shape frame that inner clips show: the recipe for cakes, the donut number for donuts.
int shapeFrame(int recipe) { return productKind(recipe) == ProductKind::Donut ? donutNumber(recipe) : recipe; }

}  // namespace

int categories(ProductKind kind) { return kind == ProductKind::Cupcake ? 5 : 6; }

tvx::Clip* layer(const tvx::Clip& body, int category) {
    tvx::DisplayObject* o = body.getChildByName("cat_" + std::to_string(category));
    return o ? o->asClip() : nullptr;
}

void drawPick(tvx::Clip& body, int recipe, int category, int item) {
    tvx::Clip* l = layer(body, category);
    if (!l) return missing(body, "no layer cat_" + std::to_string(category));
    ProductKind kind = productKind(recipe);
    if (kind == ProductKind::Cake && category == 1) {
        // The cake base swaps the usual roles: recipe 3 with item 2 puts the layer on frame 3 and
        // the clip inside it on frame 2.
        l->gotoAndStop(recipe);
        if (tvx::Clip* variants = innerClip(*l)) variants->gotoAndStop(item);
        else missing(body, "the cake base has no variants");
        return;
    }
    l->gotoAndStop(item);
    // The last frame is the empty picture: whatever it holds is not an item to fit to the shape.
    if (kind == ProductKind::Cupcake || item >= l->totalFrames()) return;
    // Looked up only after the layer has moved, because the inner clip belongs to the frame now
    // shown. For donut recipe 5 and item 4 the layer is on frame 4 and the inner clip on 2.
    if (tvx::Clip* fitted = innerClip(*l)) fitted->gotoAndStop(shapeFrame(recipe));
}

void draw(tvx::Clip& body, int recipe, const std::vector<int>& form) {
    ProductKind kind = productKind(recipe);
    if (kind == ProductKind::Donut) {
        if (auto* base = body.getChildByName("body"); base && base->asClip())
            base->asClip()->gotoAndStop(donutNumber(recipe));
        else missing(body, "no donut base \"body\"");
    }
    int n = categories(kind);
    for (int c = 1; c <= n; ++c) {
        // A short form ends the drawing: with 4 elements, categories 1 to 3 are drawn, category 4
        // is reported and the layers from there on keep their frames.
        if (c >= static_cast<int>(form.size())) return missing(body, "no pick for category " + std::to_string(c));
        drawPick(body, recipe, c, form[c]);
    }
}

std::vector<int> emptyForm(const tvx::Clip& body, int recipe) {
    ProductKind kind = productKind(recipe);
    // Seven elements whatever the kind, so categories index it directly; a cupcake has five
    // categories and its element 6 stays 0.
    std::vector<int> form(7, 0);
    int n = categories(kind);
    for (int c = 1; c <= 6; ++c) {
        tvx::Clip* l = c <= n ? layer(body, c) : nullptr;
        if (kind == ProductKind::Cake && c == 1) form[c] = 1;
        else form[c] = l ? l->totalFrames() : 0;
    }
    return form;
}

}  // namespace product
