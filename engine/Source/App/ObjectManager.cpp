/*
 * Deletes the objects in the order added; null is ignored, and each object may be added only once.
 */
#include "App/ObjectManager.h"

ObjectManager::~ObjectManager()
{
    for (ManagedObject* object : mObjects)
        delete object;
    mObjects.clear();
}

void ObjectManager::Add(ManagedObject* object)
{
    if (object)
        mObjects.push_back(object);
}
