/*
 * Checks the static event table: listeners are added, called and removed per event, and a
 * signature that does not fit the event's present listeners throws. Plain listeners and an engine
 * component write to one log, so order, repeats and skipped calls can be read as strings. The
 * table outlives a test, so the fixture empties it and resets the engine before and after each
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/EventCenter.h"
#include "engine/Runtime.h"

using namespace catcast;

namespace {
// Handlers with three different signatures, so one object can cause a mismatch. The log is
// borrowed and must outlive the listener.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnNone() { log->push_back(name); }
    void OnInt(int v) { log->push_back(name + std::to_string(v)); }
    // The bool is left out of the log: true, "x", 3 on listener a gives "ax3".
    void OnThree(bool, std::string s, int i) { log->push_back(name + s + std::to_string(i)); }
};

struct PanelListener : engine::Component {
    std::vector<std::string>* log = nullptr;
    EventSubscription sub;
    // The subscription follows the enabled state, so a panel that is enabled again joins at the
    // end of the list.
    void OnEnable() override { sub = EventSubscription(EventName::ChangeLanguage, this, &PanelListener::Heard); }
    void OnDisable() override { sub.Reset(); }
    void Heard() { log->push_back(gameObject().name); }
};

// Returns the text of the event centre's own exception. Any other type passes through and fails
// the test.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const EventCenterException& e) {
        return e.what();
    }
    return "";
}

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override { EventCenter::ClearForTests(); engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); EventCenter::ClearForTests(); }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(EventCenterTest, ListenersRunInOrderAndDuplicatesRunTwice) {
    Listener a{&log, "a"}, b{&log, "b"};
    EventCenter::AddListener(EventName::CollectReward, &a, &Listener::OnInt);
    EventCenter::AddListener(EventName::CollectReward, &b, &Listener::OnInt);
    EventCenter::AddListener(EventName::CollectReward, &a, &Listener::OnInt);
    EventCenter::Broadcast<int>(EventName::CollectReward, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "a7"}));
    log.clear();
    // Removal takes one registration, the last that matches: a, b, a becomes a, b. Taking the
    // first would log b1 before a1.
    EventCenter::RemoveListener(EventName::CollectReward, &a, &Listener::OnInt);
    EventCenter::Broadcast<int>(EventName::CollectReward, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    // Three arguments go through in order.
    EventCenter::AddListener(EventName::ViewEquipmentDetails, &a, &Listener::OnThree);
    // The types are spelled out so that "x" travels as std::string and fits the listener's
    // signature.
    EventCenter::Broadcast<bool, std::string, int>(EventName::ViewEquipmentDetails, true, "x", 3);
    EXPECT_EQ(log.back(), "ax3");
}

TEST_F(EventCenterTest, WrongSignaturesThrowTheGamesMessages) {
    Listener a{&log, "a"};
    EventCenter::AddListener(EventName::ChangeAvatar, &a, &Listener::OnInt);
    // The listener already present fixes the signature, so this add is refused and the count stays
    // at 1. The rfind at position 0 is a prefix test; the rest of the message is left open.
    std::string add = Message([&] { EventCenter::AddListener(EventName::ChangeAvatar, &a, &Listener::OnNone); });
    EXPECT_EQ(add.rfind("尝试为事件7添加不同类型的委托，当前事件所对应的委托是", 0), 0u) << add;
    EXPECT_EQ(EventCenter::ListenerCount(EventName::ChangeAvatar), 1u);
    EXPECT_EQ(Message([&] { EventCenter::Broadcast(EventName::ChangeAvatar); }), "广播事件错误：事件7对应委托具有不同的类型");
    // This event never had a listener. Removing from a missing entry throws, while broadcasting to
    // one, as further down, does nothing.
    EXPECT_EQ(Message([&] { EventCenter::RemoveListener(EventName::Harvest, &a, &Listener::OnInt); }), "移除监听错误：没有事件码0");
    std::string rm = Message([&] { EventCenter::RemoveListener(EventName::ChangeAvatar, &a, &Listener::OnNone); });
    EXPECT_EQ(rm.rfind("移除监听错误：尝试为事件7移除不同类型的委托", 0), 0u) << rm;
    // Once the last listener is gone, another signature is accepted and the entry is dropped.
    EventCenter::RemoveListener(EventName::ChangeAvatar, &a, &Listener::OnInt);
    EXPECT_FALSE(EventCenter::HasEntry(EventName::ChangeAvatar));
    EventCenter::Broadcast(EventName::ChangeAvatar);  // no entry: nothing happens
    EventCenter::AddListener(EventName::ChangeAvatar, &a, &Listener::OnNone);
    EventCenter::Broadcast(EventName::ChangeAvatar);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Removing something not in the list is no error.
    Listener b{&log, "b"};
    // The entry exists and the signature fits, so only the listener is unknown: no exception, and
    // the list keeps its one member.
    EventCenter::RemoveListener(EventName::ChangeAvatar, &b, &Listener::OnNone);
    EXPECT_EQ(EventCenter::ListenerCount(EventName::ChangeAvatar), 1u);
}

TEST_F(EventCenterTest, ABroadcastCallsTheListAsItStoodAndSkipsDestroyedOwners) {
    auto& first = engine::GameObject::Create("first");
    auto& second = engine::GameObject::Create("second");
    auto& third = engine::GameObject::Create("third");
    // Acts on another listener's object in the middle of a broadcast, either disabling or
    // destroying it.
    struct Disabler : engine::Component {
        engine::GameObject* target = nullptr;
        bool destroy = false;
        void Fire() { destroy ? engine::Destroy(target) : target->SetActive(false); }
    };
    auto& d = first.AddComponent<Disabler>();
    d.target = &second;
    auto& p2 = second.AddComponent<PanelListener>();
    p2.log = &log;
    third.AddComponent<PanelListener>().log = &log;
    EventCenter::AddListener(EventName::ChangeLanguage, &d, &Disabler::Fire);
    EventCenter::RemoveListener(EventName::ChangeLanguage, &d, &Disabler::Fire);
    // Re-add so the disabler runs first.
    auto& p3 = *third.GetComponent<PanelListener>();
    // The panels subscribed as soon as they were added, ahead of the disabler. Releasing both lets
    // the order be built anew as disabler, second, third.
    p2.sub.Reset();
    p3.sub.Reset();
    EventCenter::AddListener(EventName::ChangeLanguage, &d, &Disabler::Fire);
    p2.sub = EventSubscription(EventName::ChangeLanguage, &p2, &PanelListener::Heard);
    p3.sub = EventSubscription(EventName::ChangeLanguage, &p3, &PanelListener::Heard);
    EventCenter::Broadcast(EventName::ChangeLanguage);
    // Disabled during the broadcast: still called this time, gone from the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third"}));
    // The disabler and third are left; second released its subscription when it was disabled.
    EXPECT_EQ(EventCenter::ListenerCount(EventName::ChangeLanguage), 2u);
    log.clear();
    second.SetActive(true);
    d.destroy = true;
    d.target = &third;
    // Second rejoined last, so the order is now disabler, third, second. Third is destroyed just
    // before its turn, and only second writes.
    EventCenter::Broadcast(EventName::ChangeLanguage);
    // A destroyed listener is never called, even from the snapshot.
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}
