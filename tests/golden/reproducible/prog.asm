* The same source gives the same listing on every run when SOURCE_DATE_EPOCH is set:
* the time it holds is shown in UTC, whatever the time zone.
        org     $2000
start   ldaa    #$10
        staa    $40
        bra     start
