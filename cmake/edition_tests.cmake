# The tests of the edition without the promotion client (TOYPHONE_PROMO=OFF).
# Its game is the maker's less one folder, whose own tests need it, so the
# edition is checked for what it leaves out; `make test` builds it small
# (build-nopromo/) and runs these.
add_test(NAME NoPromoEdition.HoldsNoNetworkCode
  COMMAND ${CMAKE_COMMAND} -DCHECK=binary -DBINARY=$<TARGET_FILE:toyphone>
    -P ${CMAKE_SOURCE_DIR}/cmake/check_edition.cmake)
if(TARGET toyphone_display)
  # Nor does the module of the part that draws, on Linux.
  add_test(NAME NoPromoEdition.ThePartThatDrawsHoldsNoNetworkCode
    COMMAND ${CMAKE_COMMAND} -DCHECK=binary -DBINARY=$<TARGET_FILE:toyphone_display>
      -P ${CMAKE_SOURCE_DIR}/cmake/check_edition.cmake)
endif()
add_test(NAME NoPromoEdition.ARunAsksNobodyAndKeepsNoRecordOfThePromotionClient
  COMMAND ${CMAKE_COMMAND} -DCHECK=run -DBINARY=$<TARGET_FILE:toyphone> -DWORK=${CMAKE_BINARY_DIR}/edition-run
    -P ${CMAKE_SOURCE_DIR}/cmake/check_edition.cmake)
# Its metadata says what it is: no advertising, nothing shared.
add_test(NAME NoPromoEdition.MetadataRatesNoAdvertisingAndNoSharing
  COMMAND ${CMAKE_COMMAND} -DMETAINFO=${CMAKE_BINARY_DIR}/packaging/${TOYPHONE_APP_ID}.metainfo.xml
    -P ${CMAKE_SOURCE_DIR}/cmake/check_edition_metainfo.cmake)
