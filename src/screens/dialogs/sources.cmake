# Settings, rating, exchanges, energy, income collection, VIP, version and maintenance dialogs.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DiamondExchangeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogScreenTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExchangeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IncomeCollectView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaintenanceView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OptionView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateStarItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionUpdateView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipRewardItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipView.cpp
)

# Where the rating prompt's feedback mail goes, the name in its subject, and the server of the
# maintenance page: settings of the build.
set(TAVRINE_SUPPORT_MAIL "support@tavrine.game" CACHE STRING "Address of the feedback mail")
set(TAVRINE_PRODUCT_NAME "Tavrine" CACHE STRING "Product name shown in the feedback mail's subject")
set(TAVRINE_MAINTENANCE_SERVER "https://www.tavrine.game" CACHE STRING "Server of the maintenance page")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/DialogLinks.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TAVRINE_SUPPORT_MAIL="${TAVRINE_SUPPORT_MAIL}"
  TAVRINE_PRODUCT_NAME="${TAVRINE_PRODUCT_NAME}"
  TAVRINE_MAINTENANCE_SERVER="${TAVRINE_MAINTENANCE_SERVER}")
