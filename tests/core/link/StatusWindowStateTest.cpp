#include "core/link/StatusWindowState.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(StatusWindowState, ClosesOnlyWhileClosingIsAllowed)
{
    StatusWindowState s;
    s.show();
    s.setTransferRunning(true);
    EXPECT_TRUE(s.visible());
    EXPECT_FALSE(s.okEnabled());
    EXPECT_TRUE(s.cancelOffered());
    EXPECT_FALSE(s.requestClose()); // OK pressed while not closable: stays open
    EXPECT_TRUE(s.visible());

    s.setTransferRunning(false);
    s.allowClosing();
    EXPECT_TRUE(s.okEnabled());
    EXPECT_FALSE(s.cancelOffered());
    EXPECT_TRUE(s.requestClose());
    EXPECT_FALSE(s.visible());
    EXPECT_FALSE(s.closable()); // closing forbids it again for the next transfer

    s.show();
    EXPECT_FALSE(s.okEnabled());
    s.forceClose(); // port failure closes regardless
    EXPECT_FALSE(s.visible());
}

} // namespace
} // namespace riveruz
