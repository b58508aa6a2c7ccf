        fcb     ONE
