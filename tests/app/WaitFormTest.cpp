/*
 * Calls a wait window's timer handler by hand, with no real waiting, and checks that WaitTicks at
 * 3 closes the window on the third tick after it is shown, while 0 leaves it open through ten
 * ticks.
 */
#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/WaitForm.h"
#include "support/fixture.h"

class WaitWindow : public PelagorTest {};

TEST_F(WaitWindow, ClosesItselfAfterWaitTicksTicksOrNeverWithZero) {
    app::State().Frame.Requests.WaitCaption = "Calcolo della serie";
    app::State().Frame.Requests.WaitMessage = "Attendere la fine del calcolo ...";
    app::State().Frame.Requests.WaitTicks = 3;
    app::TWaitForm form;
    form.Timer1Timer(nullptr);  // ticks before the showing do not count
    form.Show();
    EXPECT_EQ(form.Caption(), "Calcolo della serie");
    EXPECT_EQ(form.Panel1.Caption(), "Attendere la fine del calcolo ...");
    EXPECT_TRUE(form.Timer1.Enabled());
    form.Timer1Timer(nullptr);
    form.Timer1Timer(nullptr);
    EXPECT_TRUE(form.Visible());
    form.Timer1Timer(nullptr);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Timer1.Enabled());

    // The same form is shown again: a tick count read once at construction would still be 3 and
    // close it.
    app::State().Frame.Requests.WaitTicks = 0;
    form.Show();
    for (int i = 0; i < 10; ++i)
        form.Timer1Timer(nullptr);
    EXPECT_TRUE(form.Visible());
}
