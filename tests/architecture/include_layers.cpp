/*
 * Reads the include lines of the source folders and reports two kinds of broken structure: a
 * folder that includes one not below it, and units that include each other in a ring. readIncludes
 * turns the tree into a flat list of pairs, which wrongWay and cycles each examine separately,
 * returning one line of text per finding and an empty list when there is none. The rank table
 * steers all three steps, so a folder without a rank is neither scanned nor judged as a target.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace layers {

// A folder may include itself and folders of a smaller rank. Equal ranks keep siblings apart:
// stations and minigames, both 6, may not include each other.
const std::map<std::string, int>& ranks() {
    static const std::map<std::string, int> r = {
        {"runtime", 0},  {"sound", 1},     {"core", 2}, {"services", 3}, {"props", 4},   {"screens", 5},
        {"stations", 6}, {"minigames", 6}, {"app", 7},  {"monkey", 8},   {"program", 9},
    };
    return r;
}

// Entries have no extension because unitOf compares them with a path whose extension has been
// removed.
const std::vector<std::string>& sceneCore() {
    static const std::vector<std::string> core = {
        "runtime/clip",    "runtime/display_object", "runtime/library", "runtime/picture",
        "runtime/runtime", "runtime/scheduler",      "runtime/scope",   "runtime/stage",
    };
    return core;
}

namespace {

std::string topFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// A header and its .cpp are one unit; the scene core is one unit of its own.
std::string unitOf(const std::string& path) {
    // For example, runtime/clip.h and runtime/clip.cpp both become runtime/clip, which is in the
    // scene core, so includes among the core's files never count as a cycle.
    std::string stem = fs::path(path).replace_extension().string();
    const auto& core = sceneCore();
    if (std::find(core.begin(), core.end(), stem) != core.end()) return "runtime scene core";
    return stem;
}

bool isGameFolder(const std::string& folder) { return folder != "runtime"; }

}  // namespace

std::vector<Include> readIncludes(const fs::path& root) {
    // The capture keeps its quotes or angle brackets, which tell the two forms apart later. Only
    // blanks may come before the #, so an include behind // is not matched.
    static const std::regex line(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
    std::vector<Include> out;
    for (const auto& [folder, rank] : ranks()) {
        if (!fs::is_directory(root / folder)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".c")) files.push_back(e.path());
        }
        // Directory iteration has no fixed order; sorting keeps the reports the same from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::string text;
            std::smatch m;
            // The generic form has forward slashes on every platform, which topFolder relies on.
            const std::string from = fs::relative(file, root).generic_string();
            while (std::getline(in, text)) {
                if (!std::regex_search(text, m, line)) continue;
                std::string target = m[1];
                // Quoted targets lose their quotes while system ones keep their brackets, so a
                // leading < marks a system header from here on.
                out.push_back({from, target.front() == '"' ? target.substr(1, target.size() - 2) : target});
            }
        }
    }
    return out;
}

std::vector<std::string> wrongWay(const std::vector<Include>& includes) {
    std::vector<std::string> out;
    for (const Include& inc : includes) {
        const std::string from = topFolder(inc.from);
        if (inc.to.front() == '<') {
            // rfind with position 0 is a prefix test, so <SDL.h> and <SDL2/SDL.h> both match.
            if (isGameFolder(from) && inc.to.rfind("<SDL", 0) == 0)
                out.push_back(inc.from + " includes " + inc.to + ": SDL stays in the runtime's backends");
            continue;
        }
        if (inc.to.find('/') == std::string::npos) continue;  // generated headers of the build
        const std::string to = topFolder(inc.to);
        // `a` is used without a check for end, so `from` must start with a ranked folder, as
        // readIncludes ensures.
        auto a = ranks().find(from), b = ranks().find(to);
        if (b == ranks().end()) continue;
        // A file in sound (1) including core (2) is reported, since 2 >= 1; one in screens (5)
        // including core passes.
        if (to != from && b->second >= a->second)
            out.push_back(inc.from + " includes " + inc.to + ": " + to + "/ is not below " + from + "/");
    }
    return out;
}

std::vector<std::string> cycles(const std::vector<Include>& includes) {
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& inc : includes) {
        if (inc.to.front() == '<' || inc.to.find('/') == std::string::npos) continue;
        if (ranks().find(topFolder(inc.to)) == ranks().end()) continue;
        std::string a = unitOf(inc.from), b = unitOf(inc.to);
        // A .cpp including its own header gives the same unit twice, which is no edge.
        if (a != b) edges[a].insert(b);
        // Gives a unit that includes nothing its own entry, so the lookups in `visit` add none
        // while the map is being walked.
        edges[b];
    }
    // Tarjan's strongly connected components: every component of more than one unit is a cycle.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::string> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : edges[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                // Only units still on the stack count; one already popped belongs to a finished
                // component and cannot be in a ring with `v`.
                low[v] = std::min(low[v], index[w]);
            }
        }
        // Equality means `v` was the first of its component to be reached. With a -> b -> a, b
        // gets index 1 but low 0 and stays on the stack; a has 0 and 0 and pops both.
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() < 2) return;
        std::sort(component.begin(), component.end());
        std::string line;
        for (const std::string& u : component) line += (line.empty() ? "" : " <-> ") + u;
        out.push_back(line);
    };
    // Starting from every unit not yet visited also covers parts of the graph that have no link to
    // each other.
    for (const auto& [v, targets] : edges)
        if (!index.count(v)) visit(v);
    return out;
}

}  // namespace layers
