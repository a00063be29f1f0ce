#pragma once
// The property-changed notification interface: an object that tells its listeners when one of
// its named properties changed. Listeners are added and removed through the two operations;
// the object raises the event itself (its own OnPropertyChanged). Main thread only.

#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace engine {

struct PropertyChangedEventArgs {
    std::string propertyName;
};

class NotifyPropertyChanged {
public:
    using Handler = std::function<void(NotifyPropertyChanged& sender, const PropertyChangedEventArgs& args)>;

    virtual ListenerId addPropertyChanged(Handler handler) = 0;
    // False when no such listener is there (already removed).
    virtual bool removePropertyChanged(ListenerId id) = 0;

protected:
    ~NotifyPropertyChanged() = default;
};

}  // namespace engine
