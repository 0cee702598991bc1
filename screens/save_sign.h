// The sign beside a coin counter while the game's saves fail (a full disk, a folder that cannot be written): a
// cloud with a cross, without words, for the grown-ups; the coins on screen are not kept until it goes.
#pragma once

namespace tvx {
class TextField;
}

// Puts the sign beside this coin counter once (child "saveFailedSign" of the counter's parent) and keeps it shown
// exactly while saves fail; calling it again for the same counter changes nothing.
void showSaveSignBeside(tvx::TextField& coinText);
