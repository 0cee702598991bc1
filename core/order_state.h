// The order in progress, shared by the stations through the screen host; in memory only.
#pragma once
#include <vector>

struct OrderState {
    int formSelected = 1;     // recipe 1..9
    int currentPhase = 1;     // 1: call a first customer; 2: an order came back from boxing
    int customersServed = 0;  // the level ends at 3
    int fruitSelected = 3;
    int currentChar = 0;  // which of the four customers waits
    std::vector<int> askedBodyForm = {0, 1, 1, 1, 1, 1, 1};
    std::vector<int> bodyForm = {0, 1, 9, 9, 8, 9, 9};
    const std::vector<int> winArray = {0, 90, 150, 240, 360, 450, 540, 600, 720, 810};
};
