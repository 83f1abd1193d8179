#pragma once
// An ordered log of events for tests: handlers record their names, the test compares the whole
// sequence, "nothing happened" included.
//
//   Edit1.OnChange = Log.Notify("Edit1.OnChange");
//   EXPECT_EQ(Log.Take(), (Events{"Edit1.OnChange"}));

#include <string>
#include <utility>
#include <vector>

#include "components/Classes.h"

using Events = std::vector<std::string>;

class EventLog {
  public:
    // A handler that records name.
    TNotifyEvent Notify(std::string name) {
        return [this, name = std::move(name)](TObject*) { m_events.push_back(name); };
    }
    void Add(std::string event) { m_events.push_back(std::move(event)); }
    const Events& Entries() const { return m_events; }
    // The events so far; the log starts again empty.
    Events Take() { return std::exchange(m_events, {}); }

  private:
    Events m_events;
};
