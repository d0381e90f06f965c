/*
 * Calls Button::Click directly, with no scene or pointer, and checks what it runs and in what
 * order. It also checks how a running click treats a listener that adds to or empties the listener
 * list.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/type_registry.h"

namespace engine {
namespace {

TEST(Button, ClickRunsSceneHandlersThenListeners) {
  std::vector<std::string> log;
  Button target;
  MethodInfo method{"Tap", [&log](Component*, int arg) { log.push_back("handler " + std::to_string(arg)); }};
  Button button;
  // The middle handler has neither target nor method. Click skips it and still runs the one after
  // it.
  button.onClick = {EventHandler{&target, &method, 2}, EventHandler{}, EventHandler{&target, &method, 5}};
  button.AddListener([&log] { log.push_back("listener"); });
  button.interactable = false;  // only the pointer looks at it
  button.Click();
  EXPECT_EQ(log, (std::vector<std::string>{"handler 2", "handler 5", "listener"}));
}

TEST(Button, ListenersChangedDuringAClickTakeEffectAfterIt) {
  int first = 0;
  int added = 0;
  Button button;
  button.AddListener([&] {
    ++first;
    button.AddListener([&] { ++added; });
  });
  button.Click();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 0);
  button.Click();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(added, 1);

  int after = 0;
  button.RemoveAllListeners();
  // Unlike an addition, a removal counts at once: the second listener is gone before its turn in
  // the first click, so after stays 0.
  button.AddListener([&] { button.RemoveAllListeners(); });
  button.AddListener([&] { ++after; });
  button.Click();
  button.Click();
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace engine
