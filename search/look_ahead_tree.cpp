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
