// The one place the table collections are compiled, with the file format behind them.
#include "tables/TableCodec.h"

#include "tables/TableAds.h"
#include "tables/TableAircraft.h"
#include "tables/TableBuff.h"
#include "tables/TableBuffAutoGen.h"
#include "tables/TableBuffKillGen.h"
#include "tables/TableCoinIncome.h"
#include "tables/TableCoinValue.h"
#include "tables/TableConst.h"
#include "tables/TableDailySign.h"
#include "tables/TableDailyTask.h"
#include "tables/TableFirePower.h"
#include "tables/TableFireSpeed.h"
#include "tables/TableGameLevel.h"
#include "tables/TableGameWave.h"
#include "tables/TableLanguage.h"
#include "tables/TableList.h"
#include "tables/TablePlant.h"
#include "tables/TablePlantSource.h"
#include "tables/TableShop.h"
#include "tables/TableSkin.h"
#include "tables/TableVirus.h"
#include "tables/TableWeapon.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"

namespace tavrine {

// An explicit instantiation compiles the template's members for this row type, with the
// definitions from the codec header in view. A new table needs its header included above and a
// line here, or code that sees only the declarations fails to link. The row type must be complete
// at this point, so a forward declaration is not enough.
template class TableCollection<TableAds>;
template class TableCollection<TableAircraft>;
template class TableCollection<TableBuff>;
template class TableCollection<TableBuffAutoGen>;
template class TableCollection<TableBuffKillGen>;
template class TableCollection<TableCoinIncome>;
template class TableCollection<TableCoinValue>;
template class TableCollection<TableConst>;
template class TableCollection<TableDailySign>;
template class TableCollection<TableDailyTask>;
template class TableCollection<TableFirePower>;
template class TableCollection<TableFireSpeed>;
template class TableCollection<TableGameLevel>;
// A column of a new kind needs matching overloads in the file format header before its table can
// be compiled here.
template class TableCollection<TableGameWave>;
template class TableCollection<TableLanguage>;
template class TableCollection<TableList>;
template class TableCollection<TablePlant>;
template class TableCollection<TablePlantSource>;
template class TableCollection<TableShop>;
template class TableCollection<TableSkin>;
template class TableCollection<TableVirus>;
template class TableCollection<TableWeapon>;
template class TableCollection<TableWeaponPowerLevel>;
// The order of these lines is free, but a row type may be explicitly instantiated only once in the
// whole program.
template class TableCollection<TableWeaponSpeedLevel>;

} // namespace tavrine
