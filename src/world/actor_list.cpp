// The ActorList: a pool of slots linked both ways between two sentinels, in ascending z.
// Slots are taken in order and never returned, so slot order is spawn order.
#include "world/actors.h"

#include <cstddef>

static ActorSlot* SlotOf(Actor* actor) {
    return reinterpret_cast<ActorSlot*>(reinterpret_cast<char*>(actor) -
                                        offsetof(ActorSlot, actor));
}

static Fixed SortKey(const ActorSlot* slot) {
    return slot->actor.position.z;
}

static void LinkBefore(ActorSlot* slot, ActorSlot* successor) {
    slot->next = successor;
    slot->previous = successor->previous;
    successor->previous->next = slot;
    successor->previous = slot;
}

static void Unlink(ActorSlot* slot) {
    slot->previous->next = slot->next;
    slot->next->previous = slot->previous;
}

void ResetActorList(ActorList* list) {
    list->recordSize = int32_t(sizeof(Actor));
    list->slotSize = int32_t(sizeof(ActorSlot));
    list->capacity = kActorSlotCount;
    ActorSlot* head = &list->slots[0];
    ActorSlot* end = &list->slots[1];
    *head = ActorSlot{};
    *end = ActorSlot{};
    head->actor.position.z = kActorListHeadKey;
    end->actor.position.z = kActorListEndKey;
    head->next = end;
    end->previous = head;
    list->used = 2;
}

Actor* InsertActor(ActorList* list, const Actor* actor) {
    if (list == nullptr || list->used >= list->capacity)
        return nullptr;
    ActorSlot* slot = &list->slots[list->used++];
    slot->actor = *actor;
    // No actor may share a sentinel's key.
    Fixed& key = slot->actor.position.z;
    if (key == kActorListEndKey)
        key = kActorListEndKey - 1;
    else if (key == kActorListHeadKey)
        key = kActorListHeadKey + 1;
    ActorSlot* successor = list->slots[0].next;
    while (SortKey(successor) < key)
        successor = successor->next;
    LinkBefore(slot, successor);
    return &slot->actor;
}

void SortActorsByDepth(ActorList* list) {
    if (list == nullptr)
        return;
    ActorSlot* head = &list->slots[0];
    ActorSlot* end = &list->slots[1];
    // Insertion sort: one pass when nothing moved across another actor. An actor only moves
    // back past actors of greater z, so equal keys keep their order.
    ActorSlot* slot = head->next;
    while (slot != end) {
        ActorSlot* next = slot->next;
        ActorSlot* before = slot->previous;
        if (before != head && SortKey(before) > SortKey(slot)) {
            Unlink(slot);
            while (before != head && SortKey(before) > SortKey(slot))
                before = before->previous;
            LinkBefore(slot, before->next);
        }
        slot = next;
    }
}

Actor* FarthestActor(ActorList* list) {
    if (list == nullptr)
        return nullptr;
    ActorSlot* slot = list->slots[1].previous;
    return slot == &list->slots[0] ? nullptr : &slot->actor;
}

Actor* NearerActor(Actor* actor) {
    ActorSlot* slot = SlotOf(actor)->previous;
    // Only the head sentinel has no previous slot.
    return slot->previous == nullptr ? nullptr : &slot->actor;
}
