// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The look-ahead's tree of folders: letting go of a deep branch.
#include "search/look_ahead_tree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace krevona::ahead {
namespace {

#ifndef _WIN32
// A chain of folders far deeper than the thread's stack could unwind one destructor
// inside the other, held only by its deepest node, as a worker may hold it after the walk
// has let go of the branch; that last reference goes on a thread with a small stack.
void* DropDeepChain(void* depth_arg) {
  const int depth = *static_cast<int*>(depth_arg);
  std::shared_ptr<Node> leaf = std::make_shared<Node>();
  for (int level = 1; level < depth; ++level) {
    auto child = std::make_shared<Node>();
    child->depth = static_cast<uint32_t>(level);
    child->parent = std::move(leaf);
    leaf = std::move(child);
  }
  leaf.reset();
  return nullptr;
}

TEST(LookAheadTree, LettingGoOfADeepChainTakesNoStackPerLevel) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  // 256 KiB: a few bytes of stack per level would overflow it at this depth.
  ASSERT_EQ(pthread_attr_setstacksize(&attr, std::size_t{256} * 1024), 0);
  int depth = 100000;
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, DropDeepChain, &depth), 0);
  EXPECT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attr);
}
#endif

// A parent that another node still holds stays, with its own parent.
TEST(LookAheadTree, AParentHeldElsewhereStays) {
  auto root = std::make_shared<Node>();
  auto middle = std::make_shared<Node>();
  middle->parent = root;
  auto leaf = std::make_shared<Node>();
  leaf->parent = middle;
  const std::weak_ptr<Node> watch_root = root;
  root.reset();
  leaf.reset();
  ASSERT_EQ(middle.use_count(), 1);
  EXPECT_EQ(middle->parent.get(), watch_root.lock().get());
  EXPECT_FALSE(watch_root.expired());
  middle.reset();
  EXPECT_TRUE(watch_root.expired());
}

}  // namespace
}  // namespace krevona::ahead
