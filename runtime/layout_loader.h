// Start-up loading of the layout: assets/layout/*.json and the SVG art they use, into a Library.
// The file format is described in assets/README.md.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/library.h"

namespace tvx {

// Reads every assetsDir/layout/*.json in name order and the art under assetsDir/art/ that they use.
// A bad layout throws LayoutError naming the file, the symbol and the fault; the library is only
// filled once everything has been read and checked, so a failed load leaves it as it was.
void loadLayout(const std::string& assetsDir, Library& lib);

struct LayoutPart;

// The same load in two parts, so that the first frame can be built before the rest is read: the files
// that frame draws, then the others. The whole is checked as loadLayout checks it and a fault is the one
// it names; only the first part may be in the library by then.
class LayoutParts {
public:
    // firstFiles: names in layout/ ("main.json"); document: the symbol the first frame builds.
    LayoutParts(std::string assetsDir, std::vector<std::string> firstFiles, std::string document);
    ~LayoutParts();

    // Reads the first files alone and adds them to the library when they are whole on their own: no
    // fault, the document's build (its clips' first frames) within them, and every picture they show
    // declared in their own art tables (a declaration in a later file would change it). Otherwise adds
    // nothing and returns false: loadLayout then reads everything at once and names any fault.
    bool addFirst(Library& lib);
    // Reads every other file and checks the whole layout, throwing LayoutError as loadLayout would. Only
    // reads the library: it may run on a worker while others read it too, as long as nobody changes it.
    void readRest(const Library& lib);
    // Adds what readRest read, on the thread that owns the library.
    void addRest(Library& lib);

private:
    std::string assetsDir_;
    std::vector<std::string> firstFiles_;
    std::string document_;
    std::map<std::string, std::string> firstBodies_;  // the first files' texts, read again for their art tables
    std::unique_ptr<LayoutPart> rest_;
};

}  // namespace tvx
