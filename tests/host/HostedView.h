#pragma once

// The plug-in's view, hosted on Linux through the VST3 interfaces themselves,
// as a host such as Ardour hosts it: an edit controller of the test's own,
// connected to the component that JUCE's hosting made; the view attached to
// a window on the display; a frame that records the view's resize requests;
// and a run loop that hands the plug-in's events to this thread's message
// loop, which makes this thread the plug-in's message thread.

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/gui/iplugviewcontentscalesupport.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include "../MessageLoop.h"

namespace hosting
{
using Steinberg::tresult;

inline bool isInterface (const Steinberg::TUID asked, const Steinberg::TUID offered)
{
    return Steinberg::FUnknownPrivate::iidEqual (asked, offered);
}

// The objects below belong to the test, which outlives the plug-in's use of
// them, so they keep no reference count.
class HostApplication final : public Steinberg::Vst::IHostApplication
{
public:
    tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override
    {
        const char hostName[] = "Ferulon host test";
        for (size_t i = 0; i < sizeof (hostName); ++i)
            name[i] = static_cast<Steinberg::Vst::TChar> (hostName[i]);
        return Steinberg::kResultOk;
    }

    tresult PLUGIN_API createInstance (Steinberg::TUID, Steinberg::TUID, void** object) override
    {
        *object = nullptr;
        return Steinberg::kNotImplemented;
    }

    tresult PLUGIN_API queryInterface (const Steinberg::TUID asked, void** object) override
    {
        const bool offered = isInterface (asked, Steinberg::FUnknown::iid)
                             || isInterface (asked, Steinberg::Vst::IHostApplication::iid);
        *object = offered ? this : nullptr;
        return offered ? Steinberg::kResultOk : Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
};

// The host's window around the view. A resize request is recorded and then
// answered in one of the ways below.
class Frame final : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop
{
public:
    enum class Answer
    {
        // The window takes the size and tells the view, as most hosts do.
        takesTheSize,
        keepsItsSize,
        // From the host's event loop, as Ardour does.
        takesTheSizeLater,
        // Follows for a moment, then puts its own size back from its event loop.
        putsItsSizeBackLater,
    };

    ~Frame()
    {
        for (const auto& registered : eventHandlers)
            juce::LinuxEventLoop::unregisterFdCallback (registered.fd);
    }

    tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* size) override
    {
        const juce::Rectangle<int> asked { size->getWidth(), size->getHeight() };
        requests.push_back (asked);
        const auto ownSize = window.getLocalBounds();
        switch (answer)
        {
            case Answer::takesTheSize:
                return setViewSize (*view, asked);
            case Answer::keepsItsSize:
                return Steinberg::kResultFalse;
            case Answer::takesTheSizeLater:
                later (*view, asked);
                return Steinberg::kResultTrue;
            case Answer::putsItsSizeBackLater:
                setViewSize (*view, asked);
                later (*view, ownSize);
                return Steinberg::kResultFalse;
        }
        return Steinberg::kResultFalse;
    }

    tresult setViewSize (Steinberg::IPlugView& view, juce::Rectangle<int> size)
    {
        window.setSize (size.getWidth(), size.getHeight());
        Steinberg::ViewRect rect (0, 0, size.getWidth(), size.getHeight());
        return view.onSize (&rect);
    }

    // From now on answers that are due later are dropped: the view goes.
    void stopAnswering() { *answering = false; }

    tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                             Steinberg::Linux::FileDescriptor fd) override
    {
        eventHandlers.push_back ({ handler, fd });
        juce::LinuxEventLoop::registerFdCallback (fd, [handler] (int descriptor) { handler->onFDIsSet (descriptor); });
        return Steinberg::kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override
    {
        for (auto registered = eventHandlers.begin(); registered != eventHandlers.end();)
        {
            if (registered->handler != handler)
            {
                ++registered;
                continue;
            }
            juce::LinuxEventLoop::unregisterFdCallback (registered->fd);
            registered = eventHandlers.erase (registered);
        }
        return Steinberg::kResultTrue;
    }

    // JUCE runs its timers through its event descriptors.
    tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler*, Steinberg::Linux::TimerInterval) override
    {
        return Steinberg::kNotImplemented;
    }

    tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler*) override { return Steinberg::kNotImplemented; }

    tresult PLUGIN_API queryInterface (const Steinberg::TUID asked, void** object) override
    {
        if (isInterface (asked, Steinberg::FUnknown::iid) || isInterface (asked, Steinberg::IPlugFrame::iid))
            *object = static_cast<Steinberg::IPlugFrame*> (this);
        else if (isInterface (asked, Steinberg::Linux::IRunLoop::iid))
            *object = static_cast<Steinberg::Linux::IRunLoop*> (this);
        else
            *object = nullptr;
        return *object != nullptr ? Steinberg::kResultOk : Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    juce::Component window;
    Answer answer = Answer::takesTheSize;
    std::vector<juce::Rectangle<int>> requests;

private:
    void later (Steinberg::IPlugView& view, juce::Rectangle<int> size)
    {
        juce::MessageManager::callAsync ([this, &view, size, stillAnswering = answering]
        {
            if (*stillAnswering)
                setViewSize (view, size);
        });
    }

    std::shared_ptr<bool> answering = std::make_shared<bool> (true);
    struct RegisteredHandler
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };
    std::vector<RegisteredHandler> eventHandlers;
};

// An X error (JUCE's plug-in side asks for atoms the virtual display may not
// know) must not end the test; JUCE installs a handler only in applications.
inline void ignoreXErrors()
{
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);
    // Kept loaded: JUCE's display code uses the same library.
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto setHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
            setHandler ([] (void*, void*) { return 0; });
}

inline Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
{
    struct Finder : public juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } finder;
    plugin.getExtensions (finder);
    return finder.component;
}

// A new edit controller from the module that JUCE's hosting has loaded.
inline Steinberg::Vst::IEditController* createController (Steinberg::Vst::IComponent& component,
                                                           const juce::File& bundle)
{
    const auto libraries = bundle.getChildFile ("Contents").findChildFiles (juce::File::findFiles, true, "*.so");
    if (libraries.isEmpty())
        return nullptr;
    auto* module = dlopen (libraries.getFirst().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return nullptr;

    void* controller = nullptr;
    using GetFactory = Steinberg::IPluginFactory* (PLUGIN_API*) ();
    if (auto getFactory = reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory")))
    {
        Steinberg::TUID controllerId;
        auto* factory = getFactory();
        if (factory != nullptr && component.getControllerClassId (controllerId) == Steinberg::kResultOk)
            factory->createInstance (controllerId, Steinberg::Vst::IEditController::iid, &controller);
        if (factory != nullptr)
            factory->release();
    }
    dlclose (module);
    return static_cast<Steinberg::Vst::IEditController*> (controller);
}

template <typename Interface>
Interface* queryFrom (Steinberg::FUnknown& object)
{
    void* found = nullptr;
    object.queryInterface (Interface::iid, &found);
    return static_cast<Interface*> (found);
}
} // namespace hosting

class HostedView
{
public:
    HostedView (juce::AudioPluginInstance& plugin, const juce::String& bundlePath)
    {
        hosting::ignoreXErrors();
        frame.window.addToDesktop (0);
        frame.window.setVisible (true);

        auto* component = hosting::componentOf (plugin);
        if (component == nullptr || frame.window.getPeer() == nullptr)
            return;
        controller = hosting::createController (*component, juce::File (bundlePath));
        if (controller == nullptr || controller->initialize (&hostApplication) != Steinberg::kResultOk)
            return;
        controllerConnection = hosting::queryFrom<Steinberg::Vst::IConnectionPoint> (*controller);
        componentConnection = hosting::queryFrom<Steinberg::Vst::IConnectionPoint> (*component);
        if (controllerConnection == nullptr || componentConnection == nullptr
            || controllerConnection->connect (componentConnection) != Steinberg::kResultOk)
            return;

        view = controller->createView (Steinberg::Vst::ViewType::kEditor);
        if (view == nullptr)
            return;
        view->setFrame (&frame);
        attached = view->attached (frame.window.getPeer()->getNativeHandle(), Steinberg::kPlatformTypeX11EmbedWindowID)
                   == Steinberg::kResultTrue;
        runMessageLoop();
    }

    ~HostedView()
    {
        frame.stopAnswering();
        if (view != nullptr)
        {
            if (attached)
                view->removed();
            view->setFrame (nullptr);
            view->release();
        }
        if (controllerConnection != nullptr)
        {
            controllerConnection->disconnect (componentConnection);
            controllerConnection->release();
        }
        if (componentConnection != nullptr)
            componentConnection->release();
        if (controller != nullptr)
        {
            controller->terminate();
            controller->release();
        }
        frame.window.removeFromDesktop();
    }

    bool isOpen() const { return attached; }

    // What a host does when it sets the view's size without asking first.
    void imposeSize (int width, int height)
    {
        frame.window.setSize (width, height);
        Steinberg::ViewRect size (0, 0, width, height);
        view->onSize (&size);
    }

    // What a host does when the display's scale changes: JUCE's wrapper
    // scales the window and asks the host for its new size in pixels.
    void setScaleFactor (float scale)
    {
        if (auto* scaling = hosting::queryFrom<Steinberg::IPlugViewContentScaleSupport> (*view))
        {
            scaling->setContentScaleFactor (scale);
            scaling->release();
        }
    }

    juce::Rectangle<int> size() const
    {
        Steinberg::ViewRect rect;
        view->getSize (&rect);
        return { rect.getWidth(), rect.getHeight() };
    }

    // What a host that asks first learns.
    juce::Rectangle<int> constrained (int width, int height) const
    {
        Steinberg::ViewRect rect (0, 0, width, height);
        view->checkSizeConstraint (&rect);
        return { rect.getWidth(), rect.getHeight() };
    }

    // Lets the plug-in handle what it posted, and what that posts in turn,
    // and paint, and act on a size that has settled.
    void runMessageLoop() { runMessageLoopAWhile(); }

    // The window as the display shows it, written to a PNG file.
    juce::Image takeScreenshot (const juce::String& path)
    {
        constexpr int importTimeoutMs = 30000;
        runMessageLoop();
        const auto windowId = juce::String ((juce::pointer_sized_uint) frame.window.getPeer()->getNativeHandle());
        juce::ChildProcess import;
        if (path.isEmpty() || ! import.start (juce::StringArray { "import", "-window", windowId, path }))
            return {};
        import.waitForProcessToFinish (importTimeoutMs);
        return juce::ImageFileFormat::loadFrom (juce::File (path));
    }

    hosting::Frame frame;

private:
    hosting::HostApplication hostApplication;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::IPlugView* view = nullptr;
    bool attached = false;
};
