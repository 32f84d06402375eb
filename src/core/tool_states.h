#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace fiscalia {

// The states of the tools, one object per type, created on first use and
// kept until the store goes. The store does not know the types it holds:
// each tool asks for its own, so a tool's state header is included by that
// tool alone. A lookup is one index into a vector.
class ToolStates {
public:
    template <typename State> State& get() const
    {
        const std::size_t slot = slotOf<State>();
        if (slots_.size() <= slot)
            slots_.resize(slot + 1);
        if (!slots_[slot])
            slots_[slot] = std::make_unique<Holder<State>>();
        return static_cast<Holder<State>&>(*slots_[slot]).value;
    }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <typename State> struct Holder final : Base {
        State value{};
    };

    static std::size_t nextSlot()
    {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <typename State> static std::size_t slotOf()
    {
        static const std::size_t slot = nextSlot();
        return slot;
    }

    // Creating a state on first use does not change what the store holds
    // for anyone who asked before, so a reader may create it too.
    mutable std::vector<std::unique_ptr<Base>> slots_;
};

} // namespace fiscalia
