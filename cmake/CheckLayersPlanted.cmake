# Plants layer faults in small trees and checks that CheckLayers.cmake finds
# each one (and passes the clean tree): upward includes from code and from
# the promoted widgets of forms, forms in subfolders, two forms of one name.
#   cmake -DWORK=<scratch folder> -P CheckLayersPlanted.cmake
if(NOT WORK)
    message(FATAL_ERROR "CheckLayersPlanted.cmake needs WORK")
endif()
set(check "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")

# A form as Designer writes it, promoting one widget from <header>.
function(write_form path header)
    file(WRITE "${path}" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<ui version=\"4.0\">
 <class>Form</class>
 <widget class=\"QWidget\" name=\"Form\"/>
 <customwidgets>
  <customwidget>
   <class>kov::Promoted</class>
   <extends>QWidget</extends>
   <header>${header}</header>
  </customwidget>
 </customwidgets>
</ui>
")
endfunction()

# One case: a tree of two layers, low below high, and what the check says.
#   plant(<case> <form header> <extra> <expected message or PASS>)
# extra: "code-up" adds an upward include from code, "twin" a second form of
# the same name in another folder, "high-user" a user of the form in high.
set(failures)
function(plant name header extra expected)
    set(tree "${WORK}/${name}")
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/low/Low.h" "#pragma once\n")
    file(WRITE "${tree}/high/High.h" "#pragma once\n")
    set(low_code "#include \"low/Low.h\"\n#include \"ui_LowForm.h\"\n")
    if(extra STREQUAL "code-up")
        string(APPEND low_code "#include \"high/High.h\"\n")
    endif()
    file(WRITE "${tree}/low/Low.cpp" "${low_code}")
    if(extra STREQUAL "high-user")
        file(WRITE "${tree}/high/High.cpp" "#include \"ui_HighForm.h\"\n#include \"ui_LowForm.h\"\n")
        write_form("${tree}/forms/HighForm.ui" "high/High.h")
    endif()
    write_form("${tree}/forms/low/LowForm.ui" "${header}")
    if(extra STREQUAL "twin")
        write_form("${tree}/forms/other/LowForm.ui" "low/Low.h")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} "-DLAYERS=low|high" -P "${check}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(expected STREQUAL "PASS")
        if(NOT result EQUAL 0)
            set(failures "${failures}\n  ${name}: the check failed a clean tree:\n${out}" PARENT_SCOPE)
        endif()
    elseif(result EQUAL 0)
        set(failures "${failures}\n  ${name}: the check passed a planted fault" PARENT_SCOPE)
    else()
        string(FIND "${out}" "${expected}" at)
        if(at LESS 0)
            set(failures "${failures}\n  ${name}: no \"${expected}\" in:\n${out}" PARENT_SCOPE)
        endif()
    endif()
endfunction()

plant(clean "low/Low.h" "" PASS)
plant(form_header_from_a_qt_class "QLineEdit" "" PASS)
plant(form_header_up "high/High.h" ""
      "forms/low/LowForm.ui (low) promotes a widget of high/High.h (high)")
plant(form_used_higher_too "high/High.h" "high-user"
      "forms/low/LowForm.ui (low) promotes a widget of high/High.h (high)")
plant(code_up "low/Low.h" "code-up" "low/Low.cpp (low) includes high/High.h (high)")
plant(two_forms_of_one_name "low/Low.h" "twin" "are two forms of one name")

if(failures)
    message(FATAL_ERROR "Layer faults not found as planted:${failures}")
endif()
message(STATUS "every planted layer fault found")
