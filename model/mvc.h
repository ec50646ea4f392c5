#pragma once

#include <initializer_list>
#include <map>

// The observer framework: the model keeps views under integer ids and tells chosen ones to
// refresh; a view re-reads what it shows from the model.
namespace KivMVC {

class KivModel;

class KivView
{
public:
    virtual ~KivView() = default;
    virtual void update(KivModel* model) = 0;
    virtual void markChanged(KivModel* model) = 0;
};

class KivModel
{
public:
    virtual ~KivModel() = default;

    // The first registration under an id wins; later ones are ignored.
    void attach(int id, KivView* view);
    int detach(int id);
    void detachAll();
    int updateView(int id);
    void updateViews();
    void markViews();
    void markView(KivView* view);

    // Updates the given ids in the given order.
    void notify(std::initializer_list<int> ids);

    KivView* view(int id) const;

private:
    std::map<int, KivView*> m_views; // not owned; iterated in ascending id order
};

} // namespace KivMVC
