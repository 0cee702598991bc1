#include "runtime/layout_json.h"

#include <utility>
#include <vector>

#include "runtime/library.h"

namespace tvx::layout {
namespace {

using json = nlohmann::json;

// Builds the document as the library's own parser does, and stops at the first repeated key. Checking the
// key against the object it goes into costs no more than inserting it, unlike a parse callback that keeps
// a set of keys beside every open object.
class Builder : public nlohmann::json_sax<json> {
public:
    json root;
    std::string repeated;  // the key met twice, when that stopped the parse
    std::string error;     // the parser's own message, when it found the text malformed

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(std::move(v)); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& k) override {
        auto& members = *open_.back()->get_ptr<json::object_t*>();
        auto [it, fresh] = members.try_emplace(std::move(k));
        if (!fresh) {
            repeated = it->first;
            return false;
        }
        slot_ = &it->second;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    // Where a new value goes: the root, the end of the open array, or the slot of the key just read.
    json& place(json&& v) {
        if (open_.empty()) return root = std::move(v);
        json& top = *open_.back();
        if (top.is_array()) return top.emplace_back(std::move(v));
        return *slot_ = std::move(v);
    }
    template <class V>
    bool put(V&& v) {
        place(json(std::forward<V>(v)));
        return true;
    }
    bool open(json&& v) {
        open_.push_back(&place(std::move(v)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<json*> open_;  // the objects and arrays being filled, innermost last
    json* slot_ = nullptr;
};

}  // namespace

json parseJson(const std::string& file, const std::string& body) {
    Builder b;
    if (json::sax_parse(body, &b)) return std::move(b.root);
    if (!b.repeated.empty()) throw LayoutError(file + ": key \"" + b.repeated + "\" appears twice in one object");
    std::string msg = b.error.empty() ? "the text ends too early" : b.error;
    if (auto p = msg.find("] "); p != std::string::npos) msg = msg.substr(p + 2);
    throw LayoutError(file + ": not valid JSON: " + msg);
}

}  // namespace tvx::layout
