// The key tree, made from the catalogue's keys once.

#include "KeyTree.h"

#include "Catalogue.h"
#include "Wording.h"

#include <algorithm>

namespace Catalogue {
namespace {

// One to three ASCII digits. Leading zeros pass, so "03" and "3" are different names.
bool IsNumber(std::string_view s) {
    return !s.empty() && s.size() <= 3 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Lower-case ASCII letters, digits and underscores. Digits alone pass too, which is how
// "users.2.phone" splits the same as "users[2].phone".
bool IsName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Returns the existing child of that name or appends a new node. Nodes are held by index because
// push_back may reallocate the vector. A parent with any number child is marked numbered.
int AddChild(std::vector<KeyNode>& nodes, int parent, const std::string& name) {
    for (int child : nodes[static_cast<std::size_t>(parent)].children)
        if (nodes[static_cast<std::size_t>(child)].name == name)
            return child;
    nodes.push_back({name, {}, -1, -1, false});
    const int child = static_cast<int>(nodes.size()) - 1;
    nodes[static_cast<std::size_t>(parent)].children.push_back(child);
    if (IsNumber(name))
        nodes[static_cast<std::size_t>(parent)].numbered = true;
    return child;
}

std::vector<KeyNode> BuildTree() {
    // Node 0, the root, has an empty name and no field.
    std::vector<KeyNode> nodes{{"", {}, -1, -1, false}};
    const std::vector<Field>& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Reserved bytes have no value to give by key; documents keep them
        // among the hidden bytes.
        if (fields[i].kind == Kind::Reserved)
            continue;
        int node = 0;
        // Each key part descends one level, creating nodes as needed, so fields with a common
        // prefix share its nodes.
        const std::vector<std::string> path = SplitKey(fields[i].key).value();
        for (const std::string& part : path)
            node = AddChild(nodes, node, part);
        nodes[static_cast<std::size_t>(node)].field = static_cast<int>(i);
        // Each flag becomes a child of its field's node, carrying both the field index and its own
        // flag index.
        for (std::size_t j = 0; j < fields[i].flags.size(); ++j) {
            const int flag = AddChild(nodes, node, fields[i].flags[j].name);
            nodes[static_cast<std::size_t>(flag)].field = static_cast<int>(i);
            nodes[static_cast<std::size_t>(flag)].flag = static_cast<int>(j);
        }
    }
    return nodes;
}

} // namespace

const std::vector<KeyNode>& KeyNodes() {
    // Built on the first call and kept for the program's life; a static local is initialised once,
    // even with several threads.
    static const std::vector<KeyNode> nodes = BuildTree();
    return nodes;
}

int ChildNode(int node, std::string_view name) {
    const std::vector<KeyNode>& nodes = KeyNodes();
    for (int child : nodes[static_cast<std::size_t>(node)].children)
        if (nodes[static_cast<std::size_t>(child)].name == name)
            return child;
    return -1;
}

Expected<std::vector<std::string>> SplitKey(std::string_view key) {
    // Every malformed spelling gives the same message naming the whole key.
    const auto bad = [&] {
        return Fail("klucz " + Wording::Quoted(key) + " ma niepoprawną postać");
    };
    std::vector<std::string> path;
    std::size_t at = 0;
    while (at < key.size()) {
        // After the first part, each step must begin with a dot: "a[2]x" fails here.
        if (!path.empty()) {
            if (key[at] != '.')
                return bad();
            ++at;
        }
        std::size_t end = at;
        // A name runs to the next dot or bracket; an empty one, as in ".a" or "a..b", fails
        // IsName.
        while (end < key.size() && key[end] != '.' && key[end] != '[')
            ++end;
        const std::string_view name = key.substr(at, end - at);
        if (!IsName(name))
            return bad();
        path.emplace_back(name);
        at = end;
        // Any number of bracketed numbers may follow a name: "a[1][2]" gives {a, 1, 2}, while "[]"
        // and "[1234]" are refused.
        while (at < key.size() && key[at] == '[') {
            const std::size_t close = key.find(']', at);
            if (close == std::string_view::npos)
                return bad();
            const std::string_view number = key.substr(at + 1, close - at - 1);
            if (!IsNumber(number))
                return bad();
            path.emplace_back(number);
            at = close + 1;
        }
    }
    // An empty key yields no path and is refused.
    if (path.empty())
        return bad();
    return path;
}

std::string JoinKey(const std::vector<std::string>& path) {
    std::string key;
    for (const std::string& part : path) {
        // A number is always bracketed, even as the first part: {"3"} gives "[3]".
        if (IsNumber(part))
            key += "[" + part + "]";
        else
            key += (key.empty() ? "" : ".") + part;
    }
    return key;
}

std::string UnknownKeyMessage(int node, const std::vector<std::string>& path) {
    const std::vector<KeyNode>& nodes = KeyNodes();
    const KeyNode& parent = nodes[static_cast<std::size_t>(node)];
    std::string allowed;
    for (int child : parent.children)
        allowed += (allowed.empty() ? "" : ", ") + nodes[static_cast<std::size_t>(child)].name;
    const std::string key = JoinKey(path);
    // The last part of path is the name that was not found. A numbered parent lists its numbers,
    // and a parent with no children only says the key is unknown.
    if (parent.numbered)
        return key + ": nie ma takiego numeru; możliwe: " + allowed;
    if (parent.children.empty())
        return key + ": nieznany klucz";
    return key + ": nieznany klucz; możliwe w tym miejscu: " + allowed;
}

Expected<KeyTarget> ResolveKey(std::string_view key) {
    Expected<std::vector<std::string>> path = SplitKey(key);
    if (!path)
        return Fail(path.error());
    int node = 0;
    std::vector<std::string> walked;
    // walked holds the parts up to and including the current one, so a message shows the valid
    // prefix plus the failing part.
    for (const std::string& part : path.value()) {
        walked.push_back(part);
        const int child = ChildNode(node, part);
        if (child < 0)
            return Fail(UnknownKeyMessage(node, walked));
        node = child;
    }
    const KeyNode& target = KeyNodes()[static_cast<std::size_t>(node)];
    // A node without a field is a group, and its children are listed as what may follow.
    if (target.field < 0)
        return Fail(JoinKey(walked) + ": to grupa pól, nie pole; dalej możliwe: " + [&] {
            std::string names;
            for (int c : target.children)
                names += (names.empty() ? "" : ", ") + KeyNodes()[static_cast<std::size_t>(c)].name;
            return names;
        }());
    // A flag's node gives both indices; a field's node gives flag -1.
    return KeyTarget{target.field, target.flag};
}

} // namespace Catalogue
