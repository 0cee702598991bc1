#include "app/game_classes.h"

#include "app/main_document.h"
#include "app/main_menu.h"
#include "props/scale_to_device.h"
#include "runtime/library.h"
#include "screens/placeholder_title.h"

void registerGameClasses(tvx::Library& library) {
    library.bindClass<Main>("Main");
    library.bindClass<MainMenu>("MainMenu");
    library.bindClass<ScaleToDevice>("ScaleToDevice");
    library.bindClass<TitlePlaceholder>("TitlePlaceholder");
}
