// The library object's look-ups of stock categories: six lists by level, read together and
// again once more than 30 s old.
#include "dabrik/Dabrik.h"

#include <mutex>
#include <vector>

#include "dabrik/DabrikClock.h"
#include "dabrik/StockCategory.h"

using zeviq::ZKString;

namespace {

constexpr int64_t CategoryListAge = 30 * 1000000LL;
constexpr int Levels = 6;

// Read and changed under its lock; look-ups hand out copies.
struct CategoryLists {
    std::mutex mutex;
    std::vector<StockCategory> levels[Levels];
    bool loaded = false;
    int64_t loadedAt = 0; // microseconds of the library clock
};

CategoryLists &categoryLists()
{
    static CategoryLists lists;
    return lists;
}

// The caller holds the lock.
void reload(CategoryLists &lists)
{
    zeviq::ZKArray<StockCategory> rows;
    StockCategory::loadRecords(rows, ZKString(), ZKString());
    for (auto &level : lists.levels)
        level.clear();
    for (const StockCategory &row : rows)
        if (row.type() >= StockCategory::Zone && row.type() <= StockCategory::SubType)
            lists.levels[row.type() - StockCategory::Zone].push_back(row);
    lists.loaded = true;
    lists.loadedAt = DabrikClock::nowTime().microseconds();
}

void refresh(CategoryLists &lists)
{
    if (!lists.loaded || DabrikClock::nowTime().microseconds() - lists.loadedAt > CategoryListAge)
        reload(lists);
}

ZKString categoryName(int level, int id, const char *placeholder)
{
    if (id == 0)
        return ZKString();
    CategoryLists &lists = categoryLists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    refresh(lists);
    for (const StockCategory &category : lists.levels[level - StockCategory::Zone])
        if (category.id() == id)
            return category.title().isEmpty() ? ZKString::format(placeholder, id)
                                              : category.title();
    return ZKString::format(placeholder, id);
}

void categoryList(int level, zeviq::ZKArray<StockCategory> &list)
{
    list.clear();
    CategoryLists &lists = categoryLists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    refresh(lists);
    const auto &rows = lists.levels[level - StockCategory::Zone];
    list.ensureCapacity(static_cast<int>(rows.size()));
    for (const StockCategory &category : rows)
        list.add(category);
}

} // namespace

ZKString Dabrik::getZoneName(int id) { return categoryName(StockCategory::Zone, id, "Zone #%d"); }

ZKString Dabrik::getDepartmentName(int id)
{
    return categoryName(StockCategory::Department, id, "Department #%d");
}

ZKString Dabrik::getCategoryName(int id)
{
    return categoryName(StockCategory::Category, id, "Category #%d");
}

ZKString Dabrik::getSubCategoryName(int id)
{
    return categoryName(StockCategory::SubCategory, id, "SubCategory #%d");
}

ZKString Dabrik::getTypeName(int id) { return categoryName(StockCategory::Type, id, "Type #%d"); }

ZKString Dabrik::getSubTypeName(int id)
{
    return categoryName(StockCategory::SubType, id, "SubType #%d");
}

void Dabrik::getZoneList(zeviq::ZKArray<StockCategory> &list)
{
    categoryList(StockCategory::Zone, list);
}

void Dabrik::getDepartmentList(zeviq::ZKArray<StockCategory> &list)
{
    categoryList(StockCategory::Department, list);
}

void Dabrik::getCategoryList(zeviq::ZKArray<StockCategory> &list)
{
    categoryList(StockCategory::Category, list);
}

void Dabrik::getSubCategoryList(zeviq::ZKArray<StockCategory> &list)
{
    categoryList(StockCategory::SubCategory, list);
}

void Dabrik::getTypeList(zeviq::ZKArray<StockCategory> &list)
{
    categoryList(StockCategory::Type, list);
}

void Dabrik::getSubTypeList(zeviq::ZKArray<StockCategory> &list)
{
    categoryList(StockCategory::SubType, list);
}

void Dabrik::updateCategoryLists()
{
    CategoryLists &lists = categoryLists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    reload(lists);
}

void Dabrik::forgetCategoryLists()
{
    CategoryLists &lists = categoryLists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    for (auto &level : lists.levels)
        level.clear();
    lists.loaded = false;
}
