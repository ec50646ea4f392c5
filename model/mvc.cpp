#include "model/mvc.h"

namespace KivMVC {

void KivModel::attach(int id, KivView* view)
{
    if (view)
        m_views.emplace(id, view);
}

int KivModel::detach(int id)
{
    return int(m_views.erase(id));
}

void KivModel::detachAll()
{
    m_views.clear();
}

int KivModel::updateView(int id)
{
    const auto it = m_views.find(id);
    if (it == m_views.end() || !it->second)
        return 0;
    it->second->update(this);
    return 1;
}

// A view may detach itself (or others) while it is being told to refresh, so every walk looks
// the next id up again instead of holding an iterator across the call.
void KivModel::updateViews()
{
    for (auto it = m_views.begin(); it != m_views.end();) {
        const int id = it->first;
        it->second->update(this);
        it = m_views.upper_bound(id);
    }
}

void KivModel::markViews()
{
    for (auto it = m_views.begin(); it != m_views.end();) {
        const int id = it->first;
        it->second->markChanged(this);
        it = m_views.upper_bound(id);
    }
}

void KivModel::markView(KivView* view)
{
    for (const auto& [id, v] : m_views) {
        if (v == view) {
            v->markChanged(this);
            return;
        }
    }
}

void KivModel::notify(std::initializer_list<int> ids)
{
    for (int id : ids)
        updateView(id);
}

KivView* KivModel::view(int id) const
{
    const auto it = m_views.find(id);
    return it == m_views.end() ? nullptr : it->second;
}

} // namespace KivMVC
