#pragma once
// A small cross-promotion button: it shows its link record's icon and opens the link in the
// browser when pressed (bind the button's click to `openurl`).
#include "economy/UrlScriptable.h"
#include "scene/Component.h"

namespace bb {

class UrlOpener : public Component {
public:
    UrlScriptable Urllist;

    /// Sets the button's own image to the record's icon.
    void onBegin() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    /// Asks the device to open the record's link (http and https only).
    void openurl();
};

}  // namespace bb
