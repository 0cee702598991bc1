// Where an order goes: the host frame of every screen, the product kind of each recipe, and the one table
// that gives each station's next screen by recipe number.
#pragma once

namespace frames {
inline constexpr int Title = 2, LevelMap = 3, Fridge = 4, Dough = 5, Fruit = 6, Mixing = 7, Baking = 8, CakeDeco = 9,
                     Boxing = 10, Counter = 11, DonutDeco = 12, Frying = 13, Market = 14, CupcakeDeco = 15;
}

// The numbers are the counter's bubble frames and its bodyMode.
enum class ProductKind { Cake = 1, Donut = 2, Cupcake = 3 };

// Cake for recipes 1, 3, 6, 9; donut for 2, 5, 8; cupcake for 4, 7. A number outside 1..9 is a cake.
ProductKind productKind(int recipe);
// 1, 2, 3 for the donut recipes 2, 5, 8; 0 for the others.
int donutNumber(int recipe);

// The places an order leaves from.
enum class Leg {
    CounterPress,  // the waiting customer is pressed
    Fridge,
    Market,
    Dough,
    Fruit,
    Mixing,
    Baking,
    Frying,
    Decoration,  // cake, cupcake or donut decoration
    Boxing,
    LevelEnd,  // the counter after the third customer
};

// The host frame that follows, or 0 where there is none (baking for a donut).
int nextFrame(Leg from, int recipe);
