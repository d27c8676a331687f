/*
 * Forwards the engine's enable and disable calls to two event lists and gives those lists banner
 * operations they can call by name. The class info ties the names to the members, which makes it
 * the link between scene data and this code. The medium rectangle operations go on to the ads
 * facade, while the simple banner ones end in the log.
 */
#include "ads/AdEventController.h"

#include "ads/QuillAdsCalling.h"
#include "platform/engine/Log.h"

const eng::ClassInfo& AdEventController::staticClassInfo() {
    // Built on the first call and shared afterwards. The names are separate strings, so renaming a
    // method does not change the name it is listed under. The two event fields are listed without
    // their "Event" suffix.
    static const eng::ClassInfo info =
        eng::ClassInfo::of<AdEventController>("AdEventController")
            .operation<&AdEventController::Show_SimpleBanner_Top>("Show_SimpleBanner_Top")
            .operation<&AdEventController::Show_SimpleBanner_TopRight>("Show_SimpleBanner_TopRight")
            .operation<&AdEventController::Show_SimpleBanner_TopLeft>("Show_SimpleBanner_TopLeft")
            .operation<&AdEventController::Hide_SimpleBanner_Top>("Hide_SimpleBanner_Top")
            .operation<&AdEventController::Hide_SimpleBanner_TopRight>("Hide_SimpleBanner_TopRight")
            .operation<&AdEventController::Hide_SimpleBanner_TopLeft>("Hide_SimpleBanner_TopLeft")
            .operation<&AdEventController::Show_MrectBanner_BottomLeft>("Show_MrectBanner_BottomLeft")
            .operation<&AdEventController::Hide_MrectBanner_BottomLeft>("Hide_MrectBanner_BottomLeft")
            .field<&AdEventController::onEnableEvent>("onEnable")
            .field<&AdEventController::onDisableEvent>("onDisable");
    return info;
}

void AdEventController::onEnable() {
    onEnableEvent.invoke();
}
void AdEventController::onDisable() {
    onDisableEvent.invoke();
}

// The simple banners have no slots of their own: these only say they were called.
void AdEventController::Show_SimpleBanner_Top() {
    eng::Log::write("Show_SimpleBanner_Top");
}
void AdEventController::Show_SimpleBanner_TopRight() {
    eng::Log::write("Show_SimpleBanner_TopRight");
}
void AdEventController::Show_SimpleBanner_TopLeft() {
    eng::Log::write("Show_SimpleBanner_TopLeft");
}
void AdEventController::Hide_SimpleBanner_Top() {
    eng::Log::write("Hide_SimpleBanner_Top");
}
void AdEventController::Hide_SimpleBanner_TopRight() {
    eng::Log::write("Hide_SimpleBanner_TopRight");
}
void AdEventController::Hide_SimpleBanner_TopLeft() {
    eng::Log::write("Hide_SimpleBanner_TopLeft");
}

void AdEventController::Show_MrectBanner_BottomLeft() {
    // The facade is looked up at the moment of the call. When there is none, the request is
    // dropped and not repeated later; the log line is written either way, so it proves the call
    // and not a visible banner.
    if (QuillAdsCalling* facade = QuillAdsCalling::Instance.get()) facade->ShowRectangleBottomLeft();
    eng::Log::write("Show_MrectBanner_BottomLeft");
}

void AdEventController::Hide_MrectBanner_BottomLeft() {
    if (QuillAdsCalling* facade = QuillAdsCalling::Instance.get()) facade->HideRectangleBottomLeft();
    eng::Log::write("Hide_MrectBanner_BottomLeft");
}
