// The rules of the communication status window, apart from its widgets.
//
// The window may be closed (OK or the close box) only while closing is allowed; closing
// forbids it again for the next transfer. A port that cannot be opened closes the window
// whatever the rule says. While a transfer runs, Cancel is offered instead.
#pragma once

namespace riveruz {

class StatusWindowState
{
public:
    // A transfer starts: the window shows with its OK button disabled.
    void show()
    {
        m_visible = true;
        m_okEnabled = false;
    }
    void setTransferRunning(bool running) { m_transferRunning = running; }
    void allowClosing()
    {
        m_closable = true;
        m_okEnabled = true;
    }
    void enableOk() { m_okEnabled = true; }
    // OK or the close box: closes only while closing is allowed. Returns whether it closed.
    bool requestClose()
    {
        if (!m_closable)
            return false;
        m_closable = false;
        m_visible = false;
        return true;
    }
    // The port could not be opened: the window closes regardless.
    void forceClose() { m_visible = false; }

    bool visible() const { return m_visible; }
    bool closable() const { return m_closable; }
    bool okEnabled() const { return m_okEnabled; }
    bool cancelOffered() const { return m_visible && m_transferRunning; }

private:
    bool m_visible = false;
    bool m_closable = false;
    bool m_okEnabled = false;
    bool m_transferRunning = false;
};

} // namespace riveruz
