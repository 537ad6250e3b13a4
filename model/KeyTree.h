#pragma once
// The catalogue's keys as a tree, for documents and the command line alike:
// "inputs[3].reactions[2].outputs" is the path inputs → 3 → reactions → 2 →
// outputs, and a flag of a flag byte is one step further
// ("options.sms_programming"). A document nests its objects the same way,
// with the numbers as member names ({"inputs": {"3": {...}}}).

#include "Expected.h"

#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

struct KeyNode {
    std::string name;
    std::vector<int> children; // indices into KeyNodes(), in the catalogue's order
    int field = -1;            // a field's node
    int flag = -1;             // a flag's node (under its field's node)
    bool numbered = false;     // the children are numbers: users, inputs, reactions ...
};

// Node 0 is the root.
const std::vector<KeyNode>& KeyNodes();

// The child of node by name, or -1.
int ChildNode(int node, std::string_view name);

// "users[2].phone" or "users.2.phone" into {"users", "2", "phone"}.
Expected<std::vector<std::string>> SplitKey(std::string_view key);

// {"users", "2", "phone"} into "users[2].phone": a number is written in brackets.
std::string JoinKey(const std::vector<std::string>& path);

// The message for a name that node has no child of: names the key and says
// what may stand there.
std::string UnknownKeyMessage(int node, const std::vector<std::string>& path);

// The field (and the flag, or -1) of a key in either spelling.
struct KeyTarget {
    int field = -1;
    int flag = -1;
};
Expected<KeyTarget> ResolveKey(std::string_view key);

} // namespace Catalogue
