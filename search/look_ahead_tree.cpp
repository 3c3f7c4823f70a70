// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/look_ahead_tree.h"

#include <vector>

#include "platform/path_delimiter.h"

namespace krevona::ahead {

bool WalkOrderBefore(const Node* a, int64_t tail_a, const Node* b, int64_t tail_b) {
  if (a == b) return tail_a < tail_b;
  // Climb to the common ancestor, remembering under which of its entries each side lies.
  // A side that did not climb is that ancestor itself, at its own tail.
  bool a_climbed = false;
  bool b_climbed = false;
  while (a->depth > b->depth) {
    tail_a = a->index_in_parent;
    a = a->parent.get();
    a_climbed = true;
  }
  while (b->depth > a->depth) {
    tail_b = b->index_in_parent;
    b = b->parent.get();
    b_climbed = true;
  }
  while (a != b) {
    tail_a = a->index_in_parent;
    a = a->parent.get();
    tail_b = b->index_in_parent;
    b = b->parent.get();
    a_climbed = b_climbed = true;
  }
  if (tail_a != tail_b) return tail_a < tail_b;
  // The same entry: the folder's own work at that entry comes before the subtree below it.
  return !a_climbed && b_climbed;
}

Node::~Node() {
  // Each node holds its parent. When the last reference to a deep folder goes (a worker
  // may hold it after the walk has let go of the whole branch), the members' own
  // destructors would destroy the parent inside this destructor, its parent inside that
  // one, and so on: a stack frame per level, which a tree deeper than the stack allows
  // overflows. Instead the outermost node's destructor on this thread runs a loop, and a
  // parent destroyed inside it hands its own parent back to that loop rather than
  // destroying it. Whether a parent goes at all is left to the shared pointer's count,
  // which orders it with every other thread that let go of it.
  thread_local std::shared_ptr<Node>* hand_over = nullptr;  // the running loop's slot
  if (hand_over != nullptr && *hand_over == nullptr) {
    *hand_over = std::move(parent);
    return;
  }
  // No loop runs, or its slot is taken (this node goes while the members of a handed-over
  // one are destroyed): run one here, and give the outer loop its slot back afterwards.
  std::shared_ptr<Node>* const outer = hand_over;
  std::shared_ptr<Node> slot;
  hand_over = &slot;
  std::shared_ptr<Node> up = std::move(parent);
  while (up) {
    up.reset();
    up = std::move(slot);
  }
  hand_over = outer;
}

std::string FullPath(const Node& node, std::string_view name) {
  std::vector<const Node*> chain;
  std::size_t length = name.size();
  for (const Node* n = &node; n; n = n->parent.get()) {
    chain.push_back(n);
    length += n->name.size() + 1;
  }
  std::string path;
  path.reserve(length);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += kPathDelimiter;
    path += (*it)->name;
  }
  path += kPathDelimiter;
  path += name;
  return path;
}

Released ReleaseSubtree(Node& top) {
  Released out;
  std::shared_ptr<Node> below;  // the nodes yet to go, linked through next_to_release
  auto release_one = [&](Node& node) {
    node.released = true;
    node.handle.Reset();
    if (!node.listing) return;
    Listing& listing = *node.listing;
    for (uint32_t i = 0; i < listing.count; ++i) {
      std::shared_ptr<Node>& child = listing.entries[i].child;
      if (!child) continue;
      child->next_to_release = std::move(below);
      below = std::move(child);
    }
    out.entries += listing.count;
    out.bytes += node.bytes;
    node.listing.reset();
    node.bytes = 0;
  };
  release_one(top);
  while (below) {
    const std::shared_ptr<Node> node = std::move(below);
    below = std::move(node->next_to_release);
    release_one(*node);
  }
  return out;
}

}  // namespace krevona::ahead
