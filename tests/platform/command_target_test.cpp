/*
 * Checks how a command id travels along an ordered chain of CommandTarget objects. RouteCommand
 * offers the id to each target in turn and reports whether a handler ran, while RouteUpdate asks
 * for the command's state without running it. The two are tied together, since a command whose
 * update handler disables it is not sent.
 */
#include "platform/command_target.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using platform::CommandTarget;
using platform::CommandUpdate;

TEST(CommandRouting, TheFirstTargetThatHandlesACommandTakesIt) {
  std::string trace;
  CommandTarget view, document, app;
  document.AddCommand(10, [&](unsigned) { trace += "document"; });
  app.AddCommand(10, [&](unsigned) { trace += "app"; });
  app.AddCommand(11, [&](unsigned) { trace += "app11"; });
  // The view has no handlers and the second entry is null; routing must pass over both. Command 10
  // then stops at the document, so the app's handler for it stays silent.
  const std::array<CommandTarget*, 4> chain{&view, nullptr, &document, &app};
  EXPECT_TRUE(platform::RouteCommand(chain, 10));
  EXPECT_TRUE(platform::RouteCommand(chain, 11));
  EXPECT_EQ(trace, "documentapp11");
}

TEST(CommandRouting, NobodyHandlingMeansDisabledAndNotSent) {
  CommandTarget app;
  const std::array<CommandTarget*, 1> chain{&app};
  EXPECT_FALSE(platform::RouteUpdate(chain, 99).IsEnabled());
  EXPECT_FALSE(platform::RouteCommand(chain, 99));
}

TEST(CommandRouting, UpdateHandlersEnableCheckAndRename) {
  int runs = 0;
  bool allowed = false;
  CommandTarget app;
  app.AddCommand(
      20, [&](unsigned) { ++runs; },
      [&](CommandUpdate& u) {
        // The flag is captured by reference, so changing it later alters the answer without
        // registering again.
        u.Enable(allowed);
        u.SetCheck(true);
        u.SetText("Co&nnect\tAlt+6");
      });
  app.AddCommand(21, [&](unsigned) { ++runs; });  // a handler alone enables
  const std::array<CommandTarget*, 1> chain{&app};
  CommandUpdate update = platform::RouteUpdate(chain, 20);
  EXPECT_FALSE(update.IsEnabled());
  EXPECT_TRUE(update.IsChecked());
  EXPECT_EQ(update.Text(), std::optional<std::string>("Co&nnect\tAlt+6"));
  EXPECT_FALSE(platform::RouteCommand(chain, 20));  // disabled: not sent
  allowed = true;
  EXPECT_TRUE(platform::RouteCommand(chain, 20));
  EXPECT_TRUE(platform::RouteUpdate(chain, 21).IsEnabled());
  EXPECT_FALSE(platform::RouteUpdate(chain, 21).Text().has_value());
  // Of the two sends only the permitted one ran the handler, and asking for an update never did.
  EXPECT_EQ(runs, 1);
}

TEST(CommandRouting, RangesPassTheIdToTheHandler) {
  unsigned seen = 0;
  CommandTarget app;
  app.AddCommandRange(57616, 57631, [&](unsigned id) { seen = id; });
  const std::array<CommandTarget*, 1> chain{&app};
  EXPECT_TRUE(platform::RouteCommand(chain, 57618));
  EXPECT_EQ(seen, 57618u);
  // 57632 is one past the end of the range.
  EXPECT_FALSE(platform::RouteCommand(chain, 57632));
}

}  // namespace
