// The memory-cards minigame: an overlay of twelve face-down cards hiding six pictures, each on two cards.
// The child turns two at a time; a pair stays face up, a wrong pair turns back after a second, and six
// pairs win. At its end it asks the screen below for the coin flight of game 2 and takes itself off.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/screen.h"
#include "minigames/memory/card_look.h"

namespace tvx {
class Library;
}

class MemoryGame : public Screen {
public:
    static constexpr int kCards = 12;
    static constexpr int kPairs = 6;
    static constexpr int kGameNumber = 2;     // its coin flight and its tile in the picker
    static constexpr double kCoverDelay = 1;  // a wrong pair stays open this long
    static constexpr double kEndDelay = 2;    // from the win overlay to the end step

    MemoryGame(const tvx::SymbolDef* def, tvx::Library* lib);
    std::string screenClass() const override { return "MemoryGame"; }

    // Takes the game off the screen at once, with no coin flight ("home").
    void close();

    std::vector<int> tilesToChoose;  // the faces 1..12, in the order they were drawn from
    std::vector<int> tileType;       // entry k-1 is the face of card "tile_k"
    int onePicked = 0;               // face of the first card of the pair being turned; 0 for none
    int secondPicked = 0;            // face of the second card of a wrong pair; 0 for none
    int correctChosen3 = 0;          // pairs found

    bool faceUp(int card) const;     // card 1..12
    bool listening(int card) const;  // a tap on it would be heard now

    void describeFields(nlohmann::json& out) const override;

    // Binds the class to the layout's "MemoryGame" and puts the game behind the picker's tile 2.
    static void registerGame(tvx::Library& library);

private:
    struct Card {
        tvx::Clip* clip = nullptr;
        tvx::DisplayObject* cover = nullptr;
        int listener = 0;  // the click listener's id while the card listens, else 0
        CardLook look;
    };

    void deal();
    void listen(int card);
    void stopListening(int card);
    void listenToCovered();
    void turn(int card);
    void pairFound(int first, int second);
    void coverWrongPair();
    void win();
    int openFaceCard(int face, int except) const;

    std::array<Card, kCards + 1> cards_{};  // index 0 unused
    std::array<tvx::Clip*, kPairs + 1> pairStars_{};
    tvx::Clip* outWin_ = nullptr;
    bool closed_ = false;
};
